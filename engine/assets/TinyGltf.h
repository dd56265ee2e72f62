#pragma once
// tinygltf as every file of ours uses it: pictures are decoded by our ImageDecoder and nothing
// is ever written, so its own picture code stays out.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
