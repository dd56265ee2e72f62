#!/usr/bin/env python3
"""Levels of a recorded mix (`undeadfront --headless ... --audio-out mix.wav`), to check by
numbers what a run sounds like: per window, the loudness (RMS, dBFS) and peak of each side, then
the whole file's, how many samples touch full scale (clipping), and the left/right balance.

usage: wav-levels.py mix.wav [--window SECONDS] [--from S] [--to S]
Exit status 1 when the file is silent or clips (a sample within 0.1 % of full scale)."""
import argparse
import array
import math
import sys
import wave


def read(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            sys.exit(f"{path}: only 16-bit PCM is read, this is {8 * w.getsampwidth()}-bit")
        channels, rate = w.getnchannels(), w.getframerate()
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    return channels, rate, samples


def db(x):
    return 20.0 * math.log10(x) if x > 0 else -math.inf


def levels(samples, channels, first, last):
    out = []
    for c in range(channels):
        side = samples[first * channels + c:last * channels:channels]
        if not side:
            out.append((-math.inf, -math.inf))
            continue
        rms = math.sqrt(sum(v * v for v in side) / len(side)) / 32768.0
        peak = max(abs(v) for v in side) / 32768.0
        out.append((db(rms), db(peak)))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("wav")
    parser.add_argument("--window", type=float, default=1.0)
    parser.add_argument("--from", dest="start", type=float, default=0.0)
    parser.add_argument("--to", dest="end", type=float, default=None)
    args = parser.parse_args()
    channels, rate, samples = read(args.wav)
    frames = len(samples) // channels
    first = max(0, int(args.start * rate))
    last = frames if args.end is None else min(frames, int(args.end * rate))
    step = max(1, int(args.window * rate))
    names = ["L", "R"] if channels == 2 else ["M"]
    print(f"{args.wav}: {channels} ch, {rate} Hz, {frames / rate:.2f} s")
    print("  time    " + "   ".join(f"{n} rms  {n} peak" for n in names) + "   (dBFS)")
    for at in range(first, last, step):
        row = levels(samples, channels, at, min(at + step, last))
        print(f"  {at / rate:6.1f}s " + "   ".join(f"{r:6.1f} {p:6.1f}" for r, p in row))
    whole = levels(samples, channels, first, last)
    print("  whole   " + "   ".join(f"{r:6.1f} {p:6.1f}" for r, p in whole))
    full = sum(1 for v in samples[first * channels:last * channels] if abs(v) >= 32735)
    print(f"  samples at full scale: {full}")
    if channels == 2:
        print(f"  balance (L - R rms): {whole[0][0] - whole[1][0]:+.1f} dB")
    if all(r == -math.inf for r, _ in whole):
        print("  silent")
        return 1
    return 1 if full else 0


if __name__ == "__main__":
    sys.exit(main())
