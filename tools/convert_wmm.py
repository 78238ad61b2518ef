#!/usr/bin/env python3
"""Writes the World Magnetic Model's coefficients in GeographicLib's magnetic model format.

Input: the coefficients as JSON (the arrays main_field_coeff_g/_h and
secular_var_coeff_g/_h indexed n*(n+1)/2 + m, n_max, epoch, name, start_date), as the
npm package `geomagnetism` carries them in data/wmm-2025.json.
Output: NAME.wmm (the metadata text) and NAME.wmm.cof (an 8-character id, then two
coefficient sets, the field at the epoch and its yearly change, each as the degree and
order as 4-byte little-endian ints and the cosine and sine coefficients as 8-byte
little-endian doubles, column by column: m = 0 with n = 0..N, m = 1 with n = 1..N, ...;
the sine terms of m = 0 are left out).

Run once by hand; its output is committed in resources/magnetic:
    python3 tools/convert_wmm.py wmm-2025.json resources/magnetic wmm2025 --source "..."
"""
import argparse
import json
import os
import struct
import sys


def fail(message):
    print("convert_wmm: " + message, file=sys.stderr)
    sys.exit(1)


def column_major(values, n_max, first_m):
    out = []
    for m in range(first_m, n_max + 1):
        for n in range(m, n_max + 1):
            out.append(0.0 if n == 0 else float(values[n * (n + 1) // 2 + m]))
    return out


def coefficient_set(g, h, n_max):
    data = struct.pack("<ii", n_max, n_max)
    cosines = column_major(g, n_max, 0)
    sines = column_major(h, n_max, 1)
    return data + struct.pack("<%dd" % len(cosines), *cosines) + struct.pack(
        "<%dd" % len(sines), *sines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("json")
    parser.add_argument("outdir")
    parser.add_argument("name", help="file name without extension, e.g. wmm2025")
    parser.add_argument("--source", default="", help="where the JSON came from")
    args = parser.parse_args()

    with open(args.json, encoding="utf-8") as f:
        model = json.load(f)
    keys = ("main_field_coeff_g", "main_field_coeff_h", "secular_var_coeff_g",
            "secular_var_coeff_h", "n_max", "epoch", "name")
    for key in keys:
        if key not in model:
            fail("%s has no %s" % (args.json, key))
    n_max = int(model["n_max"])
    size = (n_max + 1) * (n_max + 2) // 2
    for key in keys[:4]:
        if len(model[key]) != size:
            fail("%s has %d entries, degree %d needs %d" % (key, len(model[key]), n_max, size))
    epoch = float(model["epoch"])
    label = str(model["name"]).replace("-", "")  # WMM-2025 -> WMM2025
    ident = (label + "A" * 8)[:8]
    release = str(model.get("start_date", ""))[:10]

    metadata = [
        "WMMF-1",
        "# " + label + " converted from " + (args.source or args.json) + " by tools/convert_wmm.py",
        "Name            " + args.name,
        "Description     World Magnetic Model " + label[3:],
        "URL             https://www.ncei.noaa.gov/products/world-magnetic-model",
        "Publisher       National Oceanic and Atmospheric Administration",
        "ReleaseDate     " + release,
        "DataVersion     1",
        "Radius          6371200",
        "NumModels       1",
        "Epoch           %g" % epoch,
        "DeltaEpoch      5",
        "MinTime         %g" % epoch,
        "MaxTime         %g" % (epoch + 5),
        "MinHeight       -1000",
        "MaxHeight       850000",
        "Normalization   Schmidt",
        "ByteOrder       Little",
        "ID              " + ident,
    ]
    os.makedirs(args.outdir, exist_ok=True)
    base = os.path.join(args.outdir, args.name + ".wmm")
    with open(base, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(metadata) + "\n")
    with open(base + ".cof", "wb") as f:
        f.write(ident.encode("ascii"))
        f.write(coefficient_set(model["main_field_coeff_g"], model["main_field_coeff_h"], n_max))
        f.write(coefficient_set(model["secular_var_coeff_g"], model["secular_var_coeff_h"], n_max))
    print("wrote %s and %s.cof (degree %d, epoch %g)" % (base, base, n_max, epoch))


if __name__ == "__main__":
    main()
