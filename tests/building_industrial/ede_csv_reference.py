"""Reads every EDE file the export tests write with Python's csv module and checks it against the
server tables it came from: seven header lines, then eight fields per object line (seven, each
followed by ";"), in Windows-1252 with CR LF line ends."""
import csv
import io
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TYPES = {"ANALOG INPUT": 0, "ANALOG OUT": 1, "ANALOG VALUE": 2, "BINARY INPUT": 3, "BINARY OUT": 4,
         "BINARY VALUE": 5, "MULTI STATE INPUT": 13, "MULTI STATE OUTPUT": 14, "MULTI STATE VALUE": 19,
         "LIFE SAFETY POINT": 21, "LIFE SAFETY ZONE": 22, "ACCUMULATOR": 23, "ACCESS DOOR": 30,
         "CHARACTERSTRING VALUE": 40, "DATETIME VALUE": 44, "INTEGER VALUE": 45, "LARGE ANALOG VALUE": 46,
         "POSITIVE INTEGER VALUE": 48}


def server_rows(xml_text):
    if not xml_text.strip():
        return []
    root = ET.fromstring(xml_text)
    rows = []
    for section in ("BACnet_in_Read", "BACnet_in_Write"):
        element = root.find(section)
        if element is not None:
            rows += [r.attrib for r in element if r.tag == "row"]
    return rows


def check(csv_path, xml_path):
    data = open(csv_path, "rb").read()
    assert not data.startswith(b"\xef\xbb\xbf"), "no byte-order mark"
    text = data.decode("cp1252")
    assert text.count("\r\n") == text.count("\n") == text.count("\r"), "CR LF line ends only"
    lines = list(csv.reader(io.StringIO(text, newline=""), delimiter=";"))
    heads = ["PROJECT_NAME", "VERSION_OF_REFERENCEFILE", "TIMESTAMP_OF_LAST_CHANGE", "AUTHOR_OF_LAST_CHANGE",
             "VERSION_OF_LAYOUT", "# mandatory", "# keyname"]
    assert len(lines) >= 7, "seven header lines"
    for line, head in zip(lines, heads):
        assert line[0] == head, (line, head)
    rows = server_rows(open(xml_path, encoding="utf-8").read())
    objects = lines[7:]
    assert len(objects) == len(rows), (len(objects), len(rows))
    counters = {}
    for fields, row in zip(objects, rows):
        assert len(fields) == 8 and fields[7] == "", fields
        key, device, name, type_, instance, description, unit = fields[:7]
        mnemonic = row.get("Mnemonic", "")
        expected_type = TYPES.get(row.get("Data_Type", "").strip().upper(), 0)
        assert int(type_) == expected_type, (fields, row)
        assert int(instance) == counters.get(expected_type, 0), (fields, counters)
        counters[expected_type] = int(instance) + 1
        assert key == device + "_" + mnemonic + "_" + instance, (key, mnemonic)
        assert name == mnemonic[: len(name)] and len(name) in (min(len(mnemonic), 16), min(len(mnemonic), 32))
        assert description == name
        assert unit == row.get("Eng_Unit", "")


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, VELMARIC_EDE_OUT=folder, QT_QPA_PLATFORM="offscreen")
        subprocess.run([binary, "--gtest_filter=EdeExport.*"], env=env, check=True, stdout=subprocess.DEVNULL)
        outputs = sorted(f for f in os.listdir(folder) if f.endswith(".csv"))
        assert len(outputs) >= 10, outputs
        for name in outputs:
            check(os.path.join(folder, name), os.path.join(folder, name[:-4] + ".xml"))
        print("read back", len(outputs), "EDE files")


if __name__ == "__main__":
    main()
