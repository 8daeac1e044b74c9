#!/usr/bin/env python3
"""An independent reader of the GSD files the program writes: it runs the test binary to write
them into a folder, reads each back as keyword lines and checks what a PROFIBUS tool relies on."""
import os
import re
import subprocess
import sys
import tempfile


def check(path):
    data = open(path, 'rb').read()
    errors = []
    try:
        text = data.decode('ascii')
    except UnicodeDecodeError:
        return ['not ASCII']
    if not text.endswith('\r\n'):
        errors.append('the last line does not end with CR LF')
    lines = text.split('\r\n')[:-1]
    for number, line in enumerate(lines, 1):
        if '\r' in line or '\n' in line:
            errors.append('line %d is not ended by CR LF' % number)
    keywords = {}
    modules = []
    slots = []
    in_slots = False
    i = 0
    while i < len(lines):
        line = lines[i].strip()
        if not line or line.startswith(';') or line.startswith('#'):
            i += 1
            continue
        match = re.match(r'Module\s*=\s*"[^"]*"\s*(.*)$', line)
        if match:
            identifier = [int(b, 16) for b in re.findall(r'0x([0-9A-Fa-f]{2})', match.group(1))]
            number = int(lines[i + 1].strip())
            if lines[i + 2].strip() != 'EndModule':
                errors.append('module %d has no EndModule' % number)
            modules.append((identifier, number))
            i += 3
            continue
        if line == 'SlotDefinition':
            in_slots = True
        elif line == 'EndSlotDefinition':
            in_slots = False
        elif in_slots:
            match = re.match(r'Slot\((\d+)\)\s*=\s*"[^"]*"\s+(\d+)\s+(\d+)$', line)
            if not match:
                errors.append('bad slot line: ' + line)
            else:
                slots.append(tuple(int(g) for g in match.groups()))
        elif '=' in line:
            key, value = line.split('=', 1)
            keywords[key.strip()] = value.strip()
        i += 1

    def number(key):
        return int(keywords.get(key, '-1'))

    inputs = sum(m[0][1] + 1 for m in modules if m[0][0] == 0x42)
    outputs = sum(m[0][1] + 1 for m in modules if m[0][0] == 0x82)
    if number('Max_Module') != len(modules):
        errors.append('Max_Module %s but %d modules' % (keywords.get('Max_Module'), len(modules)))
    if number('Max_Input_Len') != inputs:
        errors.append('Max_Input_Len %d but the input modules hold %d' % (number('Max_Input_Len'), inputs))
    if number('Max_Output_Len') != outputs:
        errors.append('Max_Output_Len %d but the output modules hold %d' % (number('Max_Output_Len'), outputs))
    if number('Max_Data_Len') != inputs + outputs:
        errors.append('Max_Data_Len %d is not %d' % (number('Max_Data_Len'), inputs + outputs))
    for index, (identifier, num) in enumerate(modules, 1):
        if num != index:
            errors.append('module %d is numbered %d' % (index, num))
        if len(identifier) != 4 or identifier[2] != 0 or identifier[3] != num:
            errors.append('module %d has the identifier %s' % (num, identifier))
        if identifier and identifier[0] not in (0x42, 0x82):
            errors.append('module %d is neither input nor output' % num)
    if slots != [(n, n, n) for n in range(1, len(modules) + 1)]:
        errors.append('slots %s do not give one slot per module' % slots)
    return errors


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, VELMARIC_GSD_OUT=folder, QT_QPA_PLATFORM='offscreen')
        subprocess.run([binary, '--gtest_filter=GsdReferenceOutputs.*'], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        names = sorted(os.listdir(folder))
        if not names:
            print('no GSD file was written')
            return 1
        failed = 0
        for name in names:
            for error in check(os.path.join(folder, name)):
                print('%s: %s' % (name, error))
                failed = 1
        print('%d GSD files checked' % len(names))
        return failed


if __name__ == '__main__':
    sys.exit(main())
