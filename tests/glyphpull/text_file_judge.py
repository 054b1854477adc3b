# Judges text files by two unrelated readers of their encodings: Python's codecs and the C
# library's iconv. Arguments: the text that the files were made from. Each line of standard input
# names an encoding and its file, or the encoding alone when no file could be written. Prints a line
# for each encoding with a fault, the reader named where they differ, and last the number of
# encodings that both readers know.
import codecs
import ctypes
import ctypes.util
import sys

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.c_void_p] * 4
libc.iconv_close.argtypes = [ctypes.c_void_p]
FAILED = ctypes.c_size_t(-1).value


def iconv(data, source, target):
    """The converted bytes, or None where iconv refuses them."""
    handle = libc.iconv_open(target.encode(), source.encode())
    if handle is None or handle == FAILED:
        return None
    try:
        room = len(data) * 8 + 64
        source_buffer = ctypes.create_string_buffer(data, len(data))
        target_buffer = ctypes.create_string_buffer(room)
        source_at = ctypes.c_char_p(ctypes.addressof(source_buffer))
        target_at = ctypes.c_char_p(ctypes.addressof(target_buffer))
        source_left = ctypes.c_size_t(len(data))
        target_left = ctypes.c_size_t(room)
        if libc.iconv(handle, ctypes.byref(source_at), ctypes.byref(source_left),
                      ctypes.byref(target_at), ctypes.byref(target_left)) == FAILED:
            return None
        if libc.iconv(handle, None, None, ctypes.byref(target_at),
                      ctypes.byref(target_left)) == FAILED:
            return None
        return target_buffer.raw[:room - target_left.value]
    finally:
        libc.iconv_close(handle)


def iconv_knows(name):
    handle = libc.iconv_open(b"UTF-8", name.encode())
    if handle is None or handle == FAILED:
        return False
    libc.iconv_close(handle)
    return True


def python_knows(name):
    try:
        codecs.lookup(name)
        return True
    except LookupError:
        return False


def iconv_decode(data, name):
    text = iconv(data, name, "UTF-8")
    return None if text is None else text.decode("utf-8")


def iconv_encode(text, name):
    return iconv(text.encode("utf-8"), "UTF-8", name)


def python_decode(data, name):
    try:
        return data.decode(name)
    except (UnicodeError, ValueError):
        return None


def python_encode(text, name):
    try:
        return text.encode(name)
    except (UnicodeError, ValueError):
        return None


def held(character, name):
    """Whether both readers write the character and read it back."""
    for encode, decode in ((iconv_encode, iconv_decode), (python_encode, python_decode)):
        data = encode(character, name)
        if data is None or decode(data, name) != character:
            return False
    return True


def main():
    sample = sys.argv[1]
    judged = 0
    for line in sys.stdin.read().splitlines():
        name, _, path = line.partition("\t")
        if not (python_knows(name) and iconv_knows(name)):
            continue
        judged += 1
        if not path:
            print(f"{name}: no file")
            continue
        with open(path, "rb") as file:
            data = file.read()
        faults = {}
        for reader, decode in (("iconv", iconv_decode), ("python", python_decode)):
            text = decode(data, name)
            if text is None:
                faults[reader] = "refuses the file"
                continue
            # The page ends with its breaks; the text has no spaces of its own.
            read = "".join(text.lstrip("\ufeff").split())
            if len(read) != len(sample):
                faults[reader] = f"reads {read!r}"
                continue
            lost = "".join(c for c, r in zip(sample, read) if c != r and held(c, name))
            if lost:
                faults[reader] = f"misses {lost}"
        if len(set(faults.values())) == 1 and len(faults) == 2:
            print(f"{name}: {faults['iconv']}")
        elif faults:
            print(f"{name}: " + "; ".join(f"{reader} {fault}" for reader, fault in faults.items()))
    print(f"judged {judged}")


main()
