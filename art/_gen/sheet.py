"""Sheets of pieces and the bundle descriptions that place them.

A piece is drawn in its own coordinates, its registration point at (0, 0);
the sheet lays pieces out in rows and records each one's anchor so that the
packer gives every image that registration point.
"""
import json

import svg


class Sheet:
    def __init__(self, file, width=2400, pad=24):
        self.file = file
        self.width = width
        self.pad = pad
        self.body = []
        self.defs = []
        self.symbols = {}
        self.x = pad
        self.y = pad
        self.row = 0

    def _place(self, box):
        x0, y0, x1, y1 = box
        w, h = x1 - x0, y1 - y0
        if self.x + w + self.pad > self.width:
            self.x = self.pad
            self.y += self.row + self.pad
            self.row = 0
        tx, ty = self.x - x0, self.y - y0
        self.x += w + self.pad
        self.row = max(self.row, h)
        return tx, ty

    def image(self, name, markup, box, kind=None, **extra):
        """An image (or nine-slice with kind="nineslice") registered at its local (0, 0)."""
        tx, ty = self._place(box)
        self.body.append(svg.g(markup, id=name, transform=f"translate({tx} {ty})"))
        sym = {"svg": self.file, "id": name, "anchor": [tx, ty]}
        if kind == "nineslice":
            sym = {"kind": "nineslice", "svg": self.file, "id": name, "bounds": [tx + box[0], ty + box[1], box[2] - box[0], box[3] - box[1]]}
        sym.update(extra)
        self.symbols[name] = sym
        return name

    def texture(self, name, markup, width, height, resolution=2 / 3):
        """A large picture drawn below the bundle's scale; place it with a "texture" child at its top left."""
        tx, ty = self._place((0, 0, width, height))
        self.body.append(svg.g(markup, id=name, transform=f"translate({tx} {ty})"))
        self.symbols[name] = {"svg": self.file, "id": name, "bounds": [tx, ty, width, height], "resolution": resolution}
        return name

    def write(self, path):
        height = self.y + self.row + self.pad
        with open(path, "w") as fh:
            fh.write(svg.doc(self.width, height, self.body, "".join(self.defs)))


def child(symbol, x=0, y=0, name=None, **kw):
    c = {"symbol": symbol, "x": round(x, 2), "y": round(y, 2)}
    if name is not None:
        c["name"] = name
    c.update(kw)
    return c


def tex(texture, x=0, y=0, **kw):
    c = {"texture": texture, "x": x, "y": y}
    c.update(kw)
    return c


def textfield(name, x, y, w, h, size, text="", color="#4a2b24", align="center", valign="center", bold=False):
    return {"text": {"text": text, "size": size, "color": color, "width": w, "height": h, "align": align,
                     "valign": valign, "bold": bold}, "name": name, "x": x, "y": y, "touchable": False}


def write_bundle(path, symbols, scale=2, include=None, extra=None):
    desc = {}
    desc["scale"] = scale
    if include:
        desc["include"] = include
    if extra:
        desc.update(extra)
    desc["symbols"] = dict(sorted(symbols.items()))
    with open(path, "w") as fh:
        json.dump(desc, fh, indent=1, ensure_ascii=False)
        fh.write("\n")
