#pragma once
// The ads no longer reach the menu: the exception below outlived the loop it excused.
