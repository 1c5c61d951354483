#!/usr/bin/env python3
"""compare_results.py <job A> <job B>: compares the result files of two runs
of one job (paths without extension): displacements (.PRS), bar forces
(.SWB) and reactions (.SWR). Prints "byte for byte" for identical files,
otherwise the largest difference of each quantity against the largest
magnitude of that quantity in A, so rounding shows as about 1e-14."""
import struct
import sys

# (extension, record size, offset of the first f64, number of f64, quantities
# as name and the f64 columns that hold them)
FILES = [
    (".PRS", 48, 0, 6, [("translations", [0, 1, 2]), ("rotations", [3, 4, 5])]),
    (".SWB", 208, 16, 24, [("loads", list(range(12))), ("forces", [12, 13, 14, 18, 19, 20]),
                           ("moments", [15, 16, 17, 21, 22, 23])]),
    (".SWR", 64, 16, 6, [("forces", [0, 1, 2]), ("moments", [3, 4, 5])]),
]


def values(data, size, start, count):
    return [struct.unpack_from("<%dd" % count, data, r * size + start) for r in range(len(data) // size)]


def main():
    if len(sys.argv) != 3:
        sys.exit("użycie: compare_results.py <zadanie A> <zadanie B>")
    differ = False
    for ext, size, start, count, quantities in FILES:
        a = open(sys.argv[1] + ext, "rb").read()
        b = open(sys.argv[2] + ext, "rb").read()
        if a == b:
            print(f"{ext}: byte for byte")
            continue
        differ = True
        if len(a) != len(b):
            print(f"{ext}: lengths differ ({len(a)} and {len(b)} bytes)")
            continue
        va, vb = values(a, size, start, count), values(b, size, start, count)
        parts = []
        for name, columns in quantities:
            scale = max((abs(r[c]) for r in va for c in columns), default=0) or 1
            worst = max((abs(ra[c] - rb[c]) for ra, rb in zip(va, vb) for c in columns), default=0)
            parts.append(f"{name} {worst / scale:.1e}")
        print(f"{ext}: largest difference against the largest value: " + ", ".join(parts))
    sys.exit(1 if differ else 0)


main()
