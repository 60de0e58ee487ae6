"""Pads a PE file with zeros to a multiple of 8 bytes and sets its header checksum to match.

An Authenticode signature is appended at an offset that is a multiple of 8: osslsigncode pads an
exe of another length first, and removing the signature leaves that padding and a checksum
counted over it. The x86 exe ends in a COFF string table (for the long name ".eh_frame") of a
length that is not a multiple of 8; padded here, a signed exe with its signature removed is the
unsigned exe byte for byte. Windows ignores bytes after the last section.

    pe_align.py <exe>
"""
import struct
import sys

ALIGNMENT = 8


def checksum_offset(data):
    return struct.unpack_from("<I", data, 0x3C)[0] + 24 + 64


def pe_checksum(data):
    """The PE header checksum: the file's 16-bit words summed with end-around carry, plus its length."""
    skip = checksum_offset(data)
    padded = data + b"\0" * (len(data) % 2)
    total = 0
    for offset in range(0, len(padded), 2):
        if skip <= offset < skip + 4:
            continue
        total += padded[offset] | padded[offset + 1] << 8
        total = (total & 0xFFFF) + (total >> 16)
    total = (total & 0xFFFF) + (total >> 16)
    return (total + len(data)) & 0xFFFFFFFF


def main(path):
    with open(path, "rb") as source:
        data = bytearray(source.read())
    data += b"\0" * (-len(data) % ALIGNMENT)
    struct.pack_into("<I", data, checksum_offset(data), pe_checksum(bytes(data)))
    with open(path, "wb") as target:
        target.write(data)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
