#!/usr/bin/env python3
"""Checks the layering of src/: every include of every library's sources against the links the
library declares in its CMakeLists.txt, and the folder rules of the tree.

usage: check_deps.py [checkout]   (default: the checkout holding this script)
Prints each violation and exits 1 when there is one.
"""
import os
import re
import sys

# Folders whose code is plain C++: no Qt header.
PLAIN = ('base', 'protocol', 'contract', 'room', 'qr/codec', 'games/*/engine', 'games/*/history',
         'games/*/seatview')
# What each shared folder may include besides itself; games and the app are ruled below.
SHARED_MAY_USE = {
    'base': set(),
    'frame': {'base'},
    'protocol': {'base'},
    'contract': {'base', 'protocol'},
    'room': {'base', 'protocol', 'contract'},
    'transport': {'base', 'frame', 'protocol', 'contract'},
    'host': {'base', 'frame', 'protocol', 'contract', 'room', 'transport'},
    'services': {'base', 'frame', 'protocol', 'contract'},
    'controller': {'base', 'frame', 'protocol', 'contract', 'room', 'transport', 'host', 'services'},
    'toolkit': {'base', 'frame', 'protocol', 'services'},
    'qr/codec': {'base'},
    'qr/scanner': {'base', 'frame', 'qr/codec'},
    'qr/view': {'base', 'frame', 'protocol', 'services', 'toolkit', 'qr/codec'},
    'lobby': {'base', 'frame', 'protocol', 'contract', 'room', 'transport', 'host', 'services', 'controller',
              'toolkit', 'qr/codec', 'qr/scanner', 'qr/view'},
}
# What a game's engine-side folders may use of the shared ones; its screen side may use all shared
# folders but the host's own (room, transport, host).
GAME_ENGINE_MAY_USE = {'base', 'protocol', 'contract'}
GAME_ENGINE_PARTS = ('engine', 'history')
HOST_ONLY = {'room', 'transport', 'host'}

include_re = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
library_re = re.compile(r'jz_library\(\s*(\w+)(.*?)\)\s*$', re.S | re.M)


def words(block, key):
    """The arguments of `key` inside a jz_library call."""
    m = re.search(r'\b' + key + r'\b(.*?)(?=\b(?:SOURCES|LINKS|INCLUDES)\b|$)', block, re.S)
    return m.group(1).split() if m else []


def game_of(folder):
    parts = folder.split('/')
    return parts[1] if parts[0] == 'games' and len(parts) > 1 else None


def matches(folder, patterns):
    for pattern in patterns:
        p, f = pattern.split('/'), folder.split('/')
        if len(p) == len(f) and all(a == '*' or a == b for a, b in zip(p, f)):
            return True
    return False


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    src = os.path.join(root, 'src')
    libraries = {}  # name -> {'folder', 'links'}
    folder_library = {}
    for dirpath, _, names in os.walk(src):
        if 'CMakeLists.txt' not in names:
            continue
        folder = os.path.relpath(dirpath, src)
        with open(os.path.join(dirpath, 'CMakeLists.txt'), encoding='utf-8') as f:
            text = re.sub(r'#.*', '', f.read())
        for m in library_re.finditer(text):
            name, block = m.group(1), m.group(2)
            libraries[name] = {'folder': folder, 'links': [w for w in words(block, 'LINKS') if w.startswith('jz_')]}
            folder_library[folder] = name
        if 'add_executable' in text:
            folder_library.setdefault(folder, None)

    # Each header belongs to the folder of the library (or program) whose tree holds it.
    def owner(path_folder):
        parts = path_folder.split('/')
        for n in range(len(parts), 0, -1):
            candidate = '/'.join(parts[:n])
            if candidate in folder_library:
                return candidate
        return None

    header_folder = {}
    sources = []  # (path, owning folder)
    for dirpath, _, names in os.walk(src):
        rel = os.path.relpath(dirpath, src)
        folder = owner(rel)
        for n in names:
            if n.endswith(('.h', '.cpp')):
                sources.append((os.path.join(dirpath, n), folder))
                if n.endswith('.h'):
                    header_folder.setdefault(n, set()).add(folder)

    problems = []
    for name, folders in sorted(header_folder.items()):
        if len(folders) > 1:
            problems.append(f'{name}: the header name is used in more than one folder: {", ".join(sorted(folders))}')

    def closure(name):
        seen, todo = set(), [name]
        while todo:
            lib = todo.pop()
            for link in libraries.get(lib, {}).get('links', []):
                if link not in seen:
                    seen.add(link)
                    todo.append(link)
        return seen

    reach = {lib: {libraries[l]['folder'] for l in closure(lib) if l in libraries} for lib in libraries}
    edges = {}
    for path, folder in sources:
        rel_path = os.path.relpath(path, root)
        with open(path, encoding='utf-8') as f:
            text = f.read()
        lib = folder_library.get(folder)
        game = game_of(folder) if folder else None
        for bracket, target in include_re.findall(text):
            if bracket == '<':
                if matches(folder, PLAIN) and re.match(r'Qt|Q[A-Z]', target):
                    problems.append(f'{rel_path}: plain code includes the Qt header <{target}>')
                continue
            base = os.path.basename(target)
            if base not in header_folder:
                continue  # a header of the same folder by relative path, or generated
            used = next(iter(header_folder[base]))
            if target != base:
                problems.append(f'{rel_path}: includes "{target}" by path; a library\'s headers go by bare name')
            if used == folder:
                continue
            edges.setdefault(folder, set()).add(used)
            if lib and folder != 'app' and used not in reach.get(lib, set()):
                problems.append(f'{rel_path}: includes {base} of {used}, which {lib} does not link')
            if matches(folder, PLAIN) and not matches(used, PLAIN):
                problems.append(f'{rel_path}: plain code includes {base} of {used}, which is not plain')
            used_game = game_of(used)
            if folder == 'app':
                continue
            if game is None:
                if used_game:
                    problems.append(f'{rel_path}: shared code includes {base} of the game folder {used}')
                elif folder in SHARED_MAY_USE and used not in SHARED_MAY_USE[folder]:
                    problems.append(f'{rel_path}: {folder} may not use {used} ({base})')
                continue
            if used_game and used_game != game:
                problems.append(f'{rel_path}: the game {game} includes {base} of another game ({used})')
            elif not used_game:
                engine_side = folder.split('/')[2] in GAME_ENGINE_PARTS
                allowed = GAME_ENGINE_MAY_USE if engine_side else set(SHARED_MAY_USE) - HOST_ONLY
                if used not in allowed:
                    problems.append(f'{rel_path}: {folder} may not use {used} ({base})')

    # No cycle between folders.
    state = {}
    def visit(node, stack):
        state[node] = 1
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                cycle = stack[stack.index(nxt):] + [nxt] if nxt in stack else [node, nxt]
                problems.append('folders include each other: ' + ' -> '.join(cycle))
            elif nxt not in state:
                visit(nxt, stack + [nxt])
        state[node] = 2
    for node in sorted(edges):
        if node not in state:
            visit(node, [node])

    for p in problems:
        print(p)
    if problems:
        print(f'{len(problems)} dependency rule violation(s)')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
