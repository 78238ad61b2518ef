#!/usr/bin/python3
"""Dumps an .xlsx workbook (read by openpyxl) or a .csv file (read by Python's csv module)
as JSON on stdout, in the shape xls_dump.py gives an .xls workbook.

Usage: sheet_dump.py FILE

Output: {"format" ("xlsx" or "csv"), "log" (what the reader warned about), "sheets": [{
"name" (null for .csv), "nrows", "ncols", "rows" (the cell values, row by row, an empty
cell as ""), "types" ({"r,c": type} of every cell that is not a text cell, in xlrd's
numbers: 6 empty, 2 number, 0 anything else), "widths" (.xlsx: column widths, or null)}]}
and for .csv also "bom" (the file starts with the UTF-8 byte order mark) and "canonical"
(writing the rows again with the csv module, comma, minimal quoting and CR LF, gives the
file's bytes exactly).
"""
import csv
import io
import json
import re
import sys
import warnings

XL_EMPTY, XL_TEXT, XL_NUMBER, XL_OTHER = 6, 1, 2, 0


def sheet_of(rows, name=None, widths=None):
    types, values = {}, []
    for r, row in enumerate(rows):
        out = []
        for c, value in enumerate(row):
            if value is None or value == "":
                types["%d,%d" % (r, c)] = XL_EMPTY
                out.append("")
            elif isinstance(value, str):
                out.append(value)
            else:
                types["%d,%d" % (r, c)] = XL_NUMBER if isinstance(value, (int, float)) else XL_OTHER
                out.append(repr(value))
        values.append(out)
    return {"name": name, "nrows": len(values), "ncols": max((len(r) for r in values), default=0),
            "rows": values, "types": types, "widths": widths}


# How an .xlsx string holds a character XML cannot carry (a control character): "_x000D_"
# for a carriage return; and so "_x005F_" for a "_" that starts such a sequence itself.
ESCAPE = re.compile("_x([0-9A-Fa-f]{4})_")


def cell_value(value):
    """A cell's value as spreadsheet programs show it. openpyxl (3.0) hands inline
    strings over as stored, without undoing these escapes."""
    if isinstance(value, str) and "_x" in value:
        return ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), value)
    return value


def dump_xlsx(path):
    import openpyxl
    from openpyxl.utils import get_column_letter
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        book = openpyxl.load_workbook(path)
    out = {"format": "xlsx", "log": "".join(str(w.message) + "\n" for w in caught), "sheets": []}
    for sheet in book.worksheets:
        rows = [[cell_value(cell.value) for cell in row] for row in sheet.iter_rows()]
        if sheet.max_row == 1 and sheet.max_column == 1 and sheet.cell(1, 1).value is None:
            rows = []
        strings_only = all(cell.data_type in ("s", "n") for row in sheet.iter_rows() for cell in row)
        if not strings_only:
            out["log"] += "a cell of another type than string\n"
        widths = []
        for c in range(1, sheet.max_column + 1):
            dim = sheet.column_dimensions.get(get_column_letter(c))
            widths.append(dim.width if dim is not None and dim.customWidth else None)
        out["sheets"].append(sheet_of(rows, sheet.title, widths))
    return out


def dump_csv(path):
    with open(path, "rb") as f:
        data = f.read()
    bom = data.startswith(b"\xef\xbb\xbf")
    text = data[3:].decode("utf-8") if bom else data.decode("utf-8")
    rows = list(csv.reader(io.StringIO(text, newline="")))
    again = io.StringIO(newline="")
    csv.writer(again, lineterminator="\r\n", quoting=csv.QUOTE_MINIMAL).writerows(rows)
    return {"format": "csv", "log": "", "bom": bom, "canonical": again.getvalue() == text,
            "sheets": [sheet_of(rows)]}


def main(path):
    out = dump_csv(path) if path.lower().endswith(".csv") else dump_xlsx(path)
    json.dump(out, sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main(sys.argv[1])
