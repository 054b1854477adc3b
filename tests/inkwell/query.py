"""Prints a Python expression over qpdf's reading of a PDF file.

    query.py FILE PASSWORD "[page.MediaBox for page in pages], root.Names.Dests.Kids[0].Limits"

The expression sees `trailer`, `root`, `info`, `pages`, and `fields`, qpdf's own list of the form's
terminal fields with their names, values, flags and pages. A dictionary's entries are its
attributes, None when missing, and references are followed, so `a.Parent is b` tests identity. Names
keep their slash. Text strings are decoded; other strings are bytes.
"""
import json
import re
import subprocess
import sys


class Dictionary(dict):
    def __getattr__(self, key):
        return self.get(key)


def load(path, password):
    listing = subprocess.run(["qpdf", "--json=2", "--password=" + password, path],
                             check=True, stdout=subprocess.PIPE).stdout
    return json.loads(listing)


def link(objects):
    """Turns qpdf's objects into one graph of Python values, keyed by reference."""
    bodies = {key.removeprefix("obj:"): body["value"] if "value" in body else body["stream"]["dict"]
              for key, body in objects.items()}
    containers = {dict: Dictionary, list: list}
    graph = {key: containers[type(body)]() for key, body in bodies.items()
             if type(body) in containers}

    def convert(value, target=None):
        if type(value) in containers:
            target = containers[type(value)]() if target is None else target
            if isinstance(value, dict):
                target.update((key[1:], convert(item)) for key, item in value.items())
            else:
                target.extend(map(convert, value))
            return target
        if not isinstance(value, str) or value.startswith("/"):
            return value
        if re.fullmatch(r"\d+ \d+ R", value):
            return graph[value] if value in graph else convert(bodies.get(value))
        return bytes.fromhex(value[2:]) if value.startswith("b:") else value[2:]

    for key, target in graph.items():
        convert(bodies[key], target)
    return graph


def plain(value):
    """qpdf's summary of a field, with its text strings decoded."""
    if isinstance(value, dict):
        return Dictionary((key, plain(item)) for key, item in value.items())
    if isinstance(value, str) and value.startswith("u:"):
        return value[2:]
    return value


def main(path, password, expression):
    document = load(path, password)
    graph = link(document["qpdf"][1])
    trailer = graph["trailer"]
    pages = [graph[page["object"]] for page in document["pages"]]
    fields = [plain(field) for field in document.get("acroform", {}).get("fields", [])]
    names = {"trailer": trailer, "root": trailer.Root, "info": trailer.Info, "pages": pages,
             "fields": fields}
    print(eval(expression, names))


main(*sys.argv[1:])
