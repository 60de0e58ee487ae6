"""Points a PE file's load-configuration directory entry at the structure the program defines.

GNU ld 2.40 leaves data directory entry 10 empty even when the program defines _load_config_used.
Given the structure's virtual address (from the linked exe's symbol table, which the shipped copy
no longer has), this writes the entry: the structure's RVA and its own Size field, which the
loader compares with the entry. The header checksum is set afterwards (pe_align.py).

    pe_load_config.py <exe> <virtual address>
"""
import struct
import sys

LOAD_CONFIG_ENTRY = 10


def main(path, address):
    with open(path, "rb") as source:
        data = bytearray(source.read())
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit(f"{path} is not a PE file")
    section_count, = struct.unpack_from("<H", data, pe + 6)
    optional_size, = struct.unpack_from("<H", data, pe + 20)
    optional = pe + 24
    magic, = struct.unpack_from("<H", data, optional)
    if magic == 0x10B:
        image_base, = struct.unpack_from("<I", data, optional + 28)
        directories = optional + 96
    elif magic == 0x20B:
        image_base, = struct.unpack_from("<Q", data, optional + 24)
        directories = optional + 112
    else:
        sys.exit(f"{path}: unknown optional header magic {magic:#x}")
    rva = address - image_base
    offset = None
    for index in range(section_count):
        header = optional + optional_size + 40 * index
        virtual_address, raw_size, raw_pointer = struct.unpack_from("<III", data, header + 12)
        if virtual_address <= rva and rva + 4 <= virtual_address + raw_size:
            offset = raw_pointer + rva - virtual_address
    if offset is None:
        sys.exit(f"{path}: no section holds the load configuration at {address:#x}")
    size, = struct.unpack_from("<I", data, offset)
    entry = directories + 8 * LOAD_CONFIG_ENTRY
    if struct.unpack_from("<II", data, entry) not in ((0, 0), (rva, size)):
        sys.exit(f"{path}: the load configuration entry is already set elsewhere")
    struct.pack_into("<II", data, entry, rva, size)
    with open(path, "wb") as target:
        target.write(data)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2], 16))
