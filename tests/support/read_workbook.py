"""Prints what a spreadsheet program would show of a workbook, as JSON: each sheet's name and,
for every cell that holds a value or a fill, its row and column (from 1), its text and its fill
colour (RRGGBB, or null). Tests read workbooks through it with a real reader.

openpyxl gives the sheets, the cells and their fills. The texts of string cells are read from
the file itself: a reader shows every _xHHHH_ in a string as the character HHHH, and openpyxl
leaves inline strings as written and only strips "x005F_" from shared ones."""
import json
import posixpath
import re
import sys
import zipfile
from xml.etree import ElementTree

import openpyxl

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
RELATIONSHIPS = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"
PACKAGE_RELATIONSHIPS = "{http://schemas.openxmlformats.org/package/2006/relationships}"
ESCAPE = re.compile(r"_x([0-9A-Fa-f]{4})_")


def decoded(text):
    return ESCAPE.sub(lambda found: chr(int(found.group(1), 16)), text)


def string_item(node):
    """The text of a shared string item or an inline string: its plain text or its runs."""
    parts = node.findall(MAIN + "t") + node.findall(MAIN + "r/" + MAIN + "t")
    return decoded("".join(part.text or "" for part in parts))


def sheet_texts(package):
    """The text of every string cell, by sheet name and cell reference."""
    shared = []
    if "xl/sharedStrings.xml" in package.namelist():
        table = ElementTree.fromstring(package.read("xl/sharedStrings.xml"))
        shared = [string_item(item) for item in table.findall(MAIN + "si")]
    book = ElementTree.fromstring(package.read("xl/workbook.xml"))
    links = ElementTree.fromstring(package.read("xl/_rels/workbook.xml.rels"))
    targets = {
        link.get("Id"): link.get("Target")
        for link in links.iter(PACKAGE_RELATIONSHIPS + "Relationship")
    }
    texts = {}
    for sheet in book.iter(MAIN + "sheet"):
        target = targets[sheet.get(RELATIONSHIPS + "id")]
        path = target.lstrip("/") if target.startswith("/") else posixpath.join("xl", target)
        cells = {}
        for cell in ElementTree.fromstring(package.read(path)).iter(MAIN + "c"):
            kind = cell.get("t")
            if kind == "inlineStr":
                cells[cell.get("r")] = string_item(cell.find(MAIN + "is"))
            elif kind == "s":
                cells[cell.get("r")] = shared[int(cell.find(MAIN + "v").text)]
        texts[sheet.get("name")] = cells
    return texts


with zipfile.ZipFile(sys.argv[1]) as package:
    texts = sheet_texts(package)
book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    cells = []
    for row in sheet.iter_rows():
        for cell in row:
            fill = None
            if cell.fill is not None and cell.fill.fill_type == "solid":
                fill = cell.fill.fgColor.rgb[-6:]
            value = texts[sheet.title].get(cell.coordinate, cell.value)
            if value is None and fill is None:
                continue
            cells.append([cell.row, cell.column, value, fill])
    sheets.append({"name": sheet.title, "cells": cells})
json.dump(sheets, sys.stdout)
