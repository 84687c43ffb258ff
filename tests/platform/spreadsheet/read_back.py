"""Prints the first sheet of a spreadsheet as JSON the way a reader program sees it: openpyxl
for .xlsx, xlrd for .xls. Usage: read_back.py FILE [values]

Output: {"sheet": name, "rows": [[cell, ...], ...], "widths": [characters, ...]} where a cell is
[value, number format, bold] or, with "values", the value alone. A value is null, a number, a
string, true/false, or {"date": ISO text} for a cell the reader takes for a date.
"""
import datetime
import json
import sys


def value_json(v):
    if isinstance(v, datetime.datetime):
        return {"date": v.isoformat()}
    return v


def read_xlsx(path, full):
    import openpyxl
    from openpyxl.utils import get_column_letter

    ws = openpyxl.load_workbook(path).worksheets[0]
    rows = []
    for row in ws.iter_rows():
        cells = []
        for c in row:
            v = value_json(c.value)
            if full and v is not None:
                v = [v, c.number_format, bool(c.font.b)]
            cells.append(v)
        rows.append(cells)
    widths = [ws.column_dimensions[get_column_letter(i + 1)].width for i in range(ws.max_column)] if full else []
    return ws.title, rows, widths


def read_xls(path, full):
    import xlrd

    # Its complaints about the file go to stderr, which the tests expect empty.
    book = xlrd.open_workbook(path, formatting_info=full, logfile=sys.stderr)
    sh = book.sheet_by_index(0)
    rows = []
    for r in range(sh.nrows):
        cells = []
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                v = None
            elif cell.ctype == xlrd.XL_CELL_DATE:
                v = value_json(xlrd.xldate.xldate_as_datetime(cell.value, book.datemode))
            elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
                v = bool(cell.value)
            elif cell.ctype == xlrd.XL_CELL_ERROR:
                v = {"error": cell.value}
            else:
                v = cell.value
            if full and v is not None:
                xf = book.xf_list[cell.xf_index]
                v = [v, book.format_map[xf.format_key].format_str, bool(book.font_list[xf.font_index].bold)]
            cells.append(v)
        rows.append(cells)
    widths = [sh.colinfo_map[c].width / 256 if c in sh.colinfo_map else None for c in range(sh.ncols)] if full else []
    return sh.name, rows, widths


def main():
    path = sys.argv[1]
    full = len(sys.argv) < 3 or sys.argv[2] != "values"
    reader = read_xlsx if path.lower().endswith(".xlsx") else read_xls
    name, rows, widths = reader(path, full)
    json.dump({"sheet": name, "rows": rows, "widths": widths}, sys.stdout, ensure_ascii=False)


main()
