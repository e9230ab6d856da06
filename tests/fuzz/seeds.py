"""Seed files the C++ writers do not make, written as other tools write them.

seeds.py listed IN.wav OUT.wav: the WAV with a "LIST" chunk put before its "data" chunk.
seeds.py pictures DIR: small PNGs (grey, grey and alpha, RGB, RGBA, palette, 16-bit, interlaced)
written with zlib and struct, and a JPEG when Debian's Pillow is there to write one.
seeds.py workbooks DIR: each workbook in DIR again as the four parts the xlsx target packs itself,
joined by NUL bytes, and one more of shared strings with rich and phonetic runs.
"""
import struct
import glob
import sys
import zipfile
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


WORKBOOK_PARTS = ['xl/workbook.xml', 'xl/_rels/workbook.xml.rels', 'xl/sharedStrings.xml', 'xl/worksheets/sheet1.xml']


def workbooks(folder):
    for path in glob.glob(f'{folder}/*.xlsx'):
        with zipfile.ZipFile(path) as book:
            names = book.namelist()
            parts = [book.read(name) if name in names else b'' for name in WORKBOOK_PARTS]
        open(path[:-len('.xlsx')] + '.parts', 'wb').write(b'\0'.join(parts))
    relationship = '<Relationship Id="rId{}" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/{}" Target="{}"/>'
    parts = ['<workbook xmlns:r="r"><sheets><sheet name="S" r:id="rId1"/></sheets></workbook>',
             '<Relationships>' + relationship.format(1, 'worksheet', 'worksheets/sheet1.xml') +
             relationship.format(2, 'sharedStrings', '/xl/sharedStrings.xml') + '</Relationships>',
             '<sst><si><t>a</t></si><si><r><t>b</t></r><r><t xml:space="preserve"> c</t></r></si>'
             '<si><t>d</t><rPh><t>e</t></rPh></si></sst>',
             '<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>1</v></c><c t="b"><v>1</v></c>'
             '<c r="C1" t="e"><v>#N/A</v></c></row><row><c t="inlineStr"><is><t>f</t></is></c>'
             '<c r="B2" t="str"><v>g</v></c><c r="XFD2"><v>1.5E-7</v></c></row></sheetData></worksheet>']
    open(f'{folder}/strings.parts', 'wb').write('\0'.join(parts).encode())


if __name__ == '__main__':
    if sys.argv[1] == 'listed':
        listed(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == 'workbooks':
        workbooks(sys.argv[2])
    else:
        pictures(sys.argv[2])
