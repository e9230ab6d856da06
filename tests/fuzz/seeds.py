"""Seed files the C++ writers do not make, written as other tools write them.

seeds.py listed IN.wav OUT.wav: the WAV with a "LIST" chunk put before its "data" chunk.
seeds.py pictures DIR: small PNGs (grey, grey and alpha, RGB, RGBA, palette, 16-bit, interlaced)
written with zlib and struct, and a JPEG when Debian's Pillow is there to write one.
"""
import struct
import sys
import zlib


def listed(source, target):
    wav = open(source, 'rb').read()
    at = wav.index(b'data')
    body = b'INFOICMT' + struct.pack('<I', 9) + b'a seed!!\0' + b'\0'
    out = wav[:at] + b'LIST' + struct.pack('<I', len(body)) + body + wav[at:]
    open(target, 'wb').write(out[:4] + struct.pack('<I', len(out) - 8) + out[8:])


def chunk(tag, body):
    return struct.pack('>I', len(body)) + tag + body + struct.pack('>I', zlib.crc32(tag + body))


def png(width, height, colour, depth, interlace=0):
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    row = bytes((x * 37 + 11) % 256 for x in range(width * channels * depth // 8))
    raw = b''.join(b'\0' + row for _ in range(height))
    header = struct.pack('>IIBBBBB', width, height, depth, colour, 0, 0, interlace)
    extra = chunk(b'PLTE', bytes(range(48))) if colour == 3 else b''
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + extra + chunk(b'IDAT', zlib.compress(raw)) +
            chunk(b'IEND', b''))


def pictures(folder):
    shapes = {'grey': (5, 3, 0, 8), 'grey_alpha': (4, 4, 4, 8), 'rgb': (3, 2, 2, 8), 'rgba': (2, 2, 6, 8),
              'palette': (6, 2, 3, 4), 'deep': (3, 3, 2, 16)}
    for name, (width, height, colour, depth) in shapes.items():
        open(f'{folder}/{name}.png', 'wb').write(png(width, height, colour, depth))
    open(f'{folder}/interlaced.png', 'wb').write(png(9, 9, 2, 8, interlace=1))
    try:
        from PIL import Image
    except ImportError:
        return
    Image.new('RGB', (8, 8), (200, 40, 90)).save(f'{folder}/block.jpg', quality=50)


if __name__ == '__main__':
    if sys.argv[1] == 'listed':
        listed(sys.argv[2], sys.argv[3])
    else:
        pictures(sys.argv[2])
