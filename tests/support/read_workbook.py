"""Prints what a spreadsheet program would show of a workbook, as JSON: each sheet's name and,
for every cell that holds a value or a fill, its row and column (from 1), its text and its fill
colour (RRGGBB, or null). Tests read workbooks through it with a real reader."""
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    cells = []
    for row in sheet.iter_rows():
        for cell in row:
            fill = None
            if cell.fill is not None and cell.fill.fill_type == "solid":
                fill = cell.fill.fgColor.rgb[-6:]
            if cell.value is None and fill is None:
                continue
            cells.append([cell.row, cell.column, cell.value, fill])
    sheets.append({"name": sheet.title, "cells": cells})
json.dump(sheets, sys.stdout)
