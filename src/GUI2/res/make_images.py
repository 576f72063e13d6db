# Draws the wizard's images (run once; the PNGs are kept in the tree).
import math, struct, zlib

def png(path, w, h, pixel):
    rows = b''.join(b'\0' + b''.join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))

def watermark(x, y):
    t = y / 391
    base = (int(20 + 30 * t), int(60 + 60 * t), int(120 + 90 * t))
    # two arrows: a script turning into another
    if 60 <= x <= 145 and (120 <= y <= 180 or 220 <= y <= 280):
        return (240, 240, 250) if (x - 60) % 12 < 9 else base
    if abs(x - 102) + abs(y - 200) < 18:
        return (250, 200, 60)
    return base

def header(x, y):
    d = math.hypot(x - 24, y - 24)
    if d < 20:
        return (30, 90, 170) if d > 16 else (230, 235, 245)
    return (255, 255, 255)

def icon(x, y):
    if 4 <= x <= 27 and 3 <= y <= 28:
        if 8 <= x <= 23 and y in (9, 13, 17, 21):
            return (30, 90, 170)
        return (245, 245, 250)
    return (40, 110, 190)

def frame(n):
    def pixel(x, y):
        for k in range(8):
            a = 2 * math.pi * k / 8
            cx, cy = 16 + 10 * math.sin(a), 16 - 10 * math.cos(a)
            if math.hypot(x - cx, y - cy) < 3.2:
                level = (k - n) % 8
                v = 40 + level * 26
                return (v, v + 20 if v < 235 else 255, 230)
        return (240, 240, 240)
    return pixel

png('img/311.png', 205, 392, watermark)
png('img/312.png', 49, 49, header)
png('img/501.png', 32, 32, icon)
for n in range(8):
    png('img/%d.png' % (502 + n), 32, 32, frame(n))
