#!/usr/bin/python3
"""Dumps an .xls workbook as JSON on stdout, as the independent reader xlrd sees it.

Usage: xls_dump.py FILE

Output: {"biff_version", "log" (everything xlrd warned about), "sheets": [{"name",
"nrows", "ncols", "rows" (the cell values, row by row), "types" ({"r,c": type} of
every cell that is not a text cell), "widths" (column widths from COLINFO, or null)}],
"records": {"max_length", "continues_after_sst", "trailing_bytes"}}.
"""
import io
import json
import struct
import sys

import xlrd
from xlrd import compdoc


def record_summary(path, log):
    with open(path, "rb") as f:
        data = f.read()
    stream = compdoc.CompDoc(data, logfile=log).get_named_stream("Workbook")
    pos, max_length, continues, previous = 0, 0, 0, None
    in_sst = False
    while pos + 4 <= len(stream):
        rid, length = struct.unpack("<HH", stream[pos:pos + 4])
        max_length = max(max_length, length)
        if rid == 0x00FC:
            in_sst = True
        elif rid == 0x003C and in_sst:
            continues += 1
        else:
            in_sst = False
        previous = rid
        pos += 4 + length
    return {"max_length": max_length, "continues_after_sst": continues,
            "trailing_bytes": len(stream) - pos, "last_record": previous}


def main(path):
    log = io.StringIO()
    book = xlrd.open_workbook(path, logfile=log, formatting_info=True, ragged_rows=True)
    out = {"biff_version": book.biff_version, "sheets": []}
    for sheet in book.sheets():
        rows, types = [], {}
        for r in range(sheet.nrows):
            row = []
            for c in range(sheet.row_len(r)):
                value, kind = sheet.cell_value(r, c), sheet.cell_type(r, c)
                row.append(value if isinstance(value, str) else repr(value))
                if kind != xlrd.XL_CELL_TEXT:
                    types["%d,%d" % (r, c)] = kind
            rows.append(row)
        widths = [sheet.colinfo_map[c].width if c in sheet.colinfo_map else None
                  for c in range(sheet.ncols)]
        out["sheets"].append({"name": sheet.name, "nrows": sheet.nrows, "ncols": sheet.ncols,
                              "rows": rows, "types": types, "widths": widths})
    out["records"] = record_summary(path, log)
    out["log"] = log.getvalue()
    json.dump(out, sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main(sys.argv[1])
