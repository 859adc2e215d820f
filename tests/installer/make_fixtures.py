#!/usr/bin/env python3
"""Makes the archives the installer's archive tests extract: the same source files packed by three
producers (our payload tool mkpayload, Python's zipfile and the zip command), stored and deflated.

    make_fixtures.py MKPAYLOAD OUTFOLDER

OUTFOLDER gets src/ (the sources), many/ (150 small files), the archives, and for each archive NAME.zip a
file NAME.members listing its members in directory order, one a line, with the source folder first."""
import io
import os
import random
import shutil
import subprocess
import sys
import zipfile

LONGNAME = "n" * 196 + ".txt"  # 200 characters: the tests put it at the 259-character path limit


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def make_sources(src, many):
    rng = random.Random(1951)
    files = {}
    files["empty.txt"] = b""
    files["hello.txt"] = b"Hello from the installer tests.\r\n"
    words = [b"paint", b"brush", b"layer", b"pixel", b"colour", b"gradient", b"texture", b"shadow"]
    files["text.txt"] = b"".join(b" ".join(rng.choice(words) for _ in range(12)) + b"\r\n" for _ in range(25000))
    files["random.bin"] = bytes(rng.getrandbits(8) for _ in range(200000))
    # Runs, repeats at long distances and incompressible stretches: windows wrap many times.
    large = bytearray()
    while len(large) < 3 * 1024 * 1024:
        kind = rng.randrange(4)
        if kind == 0:
            large += bytes([rng.randrange(256)]) * rng.randrange(1, 3000)
        elif kind == 1 and len(large) > 40000:
            start = len(large) - rng.randrange(1, 32768)
            large += large[start:start + rng.randrange(3, 20000)]
        elif kind == 2:
            large += bytes(rng.getrandbits(8) for _ in range(rng.randrange(1, 5000)))
        else:
            large += b"".join(rng.choice(words) for _ in range(rng.randrange(1, 400)))
    files["large.bin"] = bytes(large)
    files[LONGNAME] = b"a name at the limit\r\n" * 10
    for name, data in files.items():
        write(os.path.join(src, name), data)
    for i in range(150):
        write(os.path.join(many, "m%03d.txt" % i), (b"member %d\r\n" % i) * (i + 1))
    return list(files)


def listing(out, archive, folder, names):
    with open(os.path.join(out, archive[:-4] + ".members"), "w") as f:
        f.write(folder + "\n" + "".join(n + "\n" for n in names))


def python_archive(out, archive, folder, names, methods, comment=b"", stream=False):
    target = io.BytesIO() if not stream else Unseekable()
    with zipfile.ZipFile(target, "w") as z:
        for name, method in zip(names, methods):
            z.write(os.path.join(out, folder, name), name, compress_type=method)
        z.comment = comment
    write(os.path.join(out, archive), target.getvalue())
    listing(out, archive, folder, names)


class Unseekable(io.RawIOBase):
    """A write-only stream: zipfile then writes data descriptors (flag bit 3)."""

    def __init__(self):
        self.data = bytearray()

    def writable(self):
        return True

    def write(self, b):
        self.data += b
        return len(b)

    def getvalue(self):
        return bytes(self.data)


def main():
    mkpayload, out = sys.argv[1], sys.argv[2]
    shutil.rmtree(out, ignore_errors=True)
    src, many = os.path.join(out, "src"), os.path.join(out, "many")
    os.makedirs(src)
    os.makedirs(many)
    names = make_sources(src, many)
    paths = [os.path.join(src, n) for n in names]

    for archive, extra in (("host.zip", []), ("host-stored.zip", ["--store"])):
        subprocess.run([mkpayload, "-o", os.path.join(out, archive)] + extra + paths, check=True,
                       stdout=subprocess.DEVNULL)
        listing(out, archive, "src", names)

    python_archive(out, "python.zip", "src", names, [zipfile.ZIP_DEFLATED] * len(names))
    python_archive(out, "python-mixed.zip", "src", names,
                   [(zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED)[i % 2] for i in range(len(names))],
                   comment=b"c" * 65535)
    python_archive(out, "python-stream.zip", "src", names, [zipfile.ZIP_DEFLATED] * len(names), stream=True)
    manynames = sorted(os.listdir(many))
    python_archive(out, "many.zip", "many", manynames, [zipfile.ZIP_DEFLATED] * len(manynames))

    for archive, options in (("zip.zip", ["-X"]), ("zip-stored.zip", ["-X", "-0"]), ("zip-plain.zip", [])):
        subprocess.run(["zip", "-q"] + options + [os.path.join("..", archive)] + names, cwd=src, check=True)
        listing(out, archive, "src", names)
    with open(os.path.join(out, "zip-stream.zip"), "wb") as f:
        subprocess.run(["zip", "-q", "-", *names], cwd=src, check=True, stdout=f)
    listing(out, "zip-stream.zip", "src", names)

    # 100 bytes of a stub in front of an archive: every offset it states is then 100 short.
    with open(os.path.join(out, "host.zip"), "rb") as f:
        write(os.path.join(out, "stub.zip"), b"S" * 100 + f.read())
    listing(out, "stub.zip", "src", names)


if __name__ == "__main__":
    main()
