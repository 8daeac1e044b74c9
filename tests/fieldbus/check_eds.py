#!/usr/bin/env python3
"""Reads EDS files back with an INI reader that is not ours and checks them against the layout.

Usage: check_eds.py TESTS_BINARY GOLDEN_FILE...
The tests binary writes one more, large sheet (30 + 30 PDOs, 200 objects) into a folder of ours.
"""
import configparser
import os
import re
import subprocess
import sys
import tempfile


def read(path):
    parser = configparser.ConfigParser(strict=True, interpolation=None, delimiters=("=",),
                                       comment_prefixes=(";",), empty_lines_in_values=False)
    parser.optionxform = str  # keep the keys' case
    with open(path, "rb") as f:
        raw = f.read()
    raw.decode("ascii")  # plain ASCII only
    assert raw.endswith(b"\r\n\r\n"), "no final empty line"
    assert b"\n" not in raw.replace(b"\r\n", b""), "a line without CR LF"
    parser.read_string(raw.decode("ascii"), source=path)
    return parser


def number(text):
    return int(text, 16) if text.lower().startswith("0x") else int(text)


def check(path):
    eds = read(path)
    sections = set(eds.sections())
    # Section names: four hexadecimal digits, optionally "sub" and a hexadecimal sub-index.
    name = re.compile(r"^([0-9A-F]{4})(?:sub([0-9A-F]{1,2}))?$")
    for s in sections:
        if s[0].isdigit():
            m = name.match(s)
            assert m, f"section name {s}"
            if m.group(2):
                assert m.group(2) == format(int(m.group(2), 16), "X"), f"sub-index of {s} not plain hex"
    listed = []
    for lst in ("MandatoryObjects", "OptionalObjects", "ManufacturerObjects"):
        entries = eds[lst]
        count = int(entries["SupportedObjects"])
        keys = [k for k in entries if k != "SupportedObjects"]
        assert keys == [str(k) for k in range(1, count + 1)], f"{lst}: entries do not match SupportedObjects"
        for k in keys:
            index = number(entries[k])
            listed.append(index)
            assert format(index, "04X") in sections, f"{lst} lists 0x{index:04X} without its section"
    assert len(set(listed)) == len(listed), "an object listed twice"
    for index in listed:
        x = format(index, "04X")
        obj = eds[x]
        subs = [s for s in sections if s.startswith(x + "sub")]
        if "SubNumber" in obj:
            assert int(obj["SubNumber"]) == len(subs), f"[{x}] SubNumber {obj['SubNumber']} for {len(subs)} subs"
        else:
            assert not subs, f"[{x}] has sub-sections without SubNumber"
    # Mapping entries name an existing 8-bit sub-object of a PDO's array.
    for s in sections:
        m = name.match(s)
        if m and m.group(2) and m.group(2) != "0" and (m.group(1).startswith("16") or m.group(1).startswith("1A")):
            value = eds[s]["DefaultValue"]
            assert re.fullmatch(r"0x70[0-9A-F]{2}[0-9A-F]{2}08", value), f"[{s}] mapping {value}"
            target = value[2:6] + "sub" + format(int(value[6:8], 16), "X")
            assert target in sections, f"[{s}] maps to missing [{target}]"
            array = int(value[2:6], 16)
            assert 0x7000 <= array < 0x7000 + 30 or 0x7050 <= array < 0x7050 + 30, f"[{s}] maps to 0x{array:04X}"
    info = eds["DeviceInfo"]
    rx = [s for s in sections if re.fullmatch(r"14[0-9A-F]{2}", s)]
    tx = [s for s in sections if re.fullmatch(r"18[0-9A-F]{2}", s)]
    assert int(info["NrOfRXPDO"]) == len(rx), "NrOfRXPDO"
    assert int(info["NrOfTXPDO"]) == len(tx), "NrOfTXPDO"
    return eds


def main():
    binary, goldens = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, EDS_SAMPLE_FOLDER=folder, QT_QPA_PLATFORM="offscreen")
        subprocess.run([binary, "--gtest_filter=EdsWriter.LargeSample"], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        large = os.path.join(folder, "large.eds")
        eds = check(large)
        assert eds["DeviceInfo"]["NrOfRXPDO"] == "30" and eds["DeviceInfo"]["NrOfTXPDO"] == "30"
        assert eds["ManufacturerObjects"]["SupportedObjects"] == "200"
        for path in goldens:
            check(path)
    print(f"checked {len(goldens) + 1} data sheets")


if __name__ == "__main__":
    try:
        main()
    except AssertionError as e:
        print(f"EDS check failed: {e}", file=sys.stderr)
        sys.exit(1)
