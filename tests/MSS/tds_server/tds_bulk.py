"""Bulk copy for the TDS test server: the three requests of FreeTDS's bcp.

    handle(conn, kind, data) -> bool

Called by the server for every request before its own dispatch; returns True
when the request was a bulk-copy one and has been answered:

1. "SET FMTONLY ON select * from <table> SET FMTONLY OFF" (bcp_init): the
   columns of <table> from the scenario's "bulk_tables" (exact name, such as
   "[dbo].[T]"), without rows; a table not listed gets ERROR 208.
2. "insert bulk <table> (...)" (the first bcp_sendrow and every new batch):
   recorded as a batch, answered by DONE.
3. The BULK_LOAD message (packet type 7, ended by bcp_batch or bcp_done):
   the client's COLMETADATA and ROW tokens are decoded; each row is recorded
   as {"type": "bulk_row", "table": ..., "values": [...]} and the message as
   {"type": "bulk_done", "table": ..., "rows": N}; the answer is DONE with
   the row count.

Scenario ("bulk_tables", read from the --scenario file of the command line):

    "bulk_tables": {"[dbo].[T]": [{"name": "id", "type": "int", "identity": true},
                                  {"name": "n", "type": "nvarchar", "length": 50}]}

Column types: int, bigint, smallint, tinyint, bit, float, real, money,
numeric (precision, scale), datetime, datetime2 (scale), date, time (scale),
uniqueidentifier, nvarchar, varchar, varbinary (length). Decoded values:
numbers as JSON numbers, numeric and money as decimal texts, dates and times
as ISO texts, GUIDs in their usual text form, varbinary as "0x..." and NULL
as null.
"""
import datetime
import json
import re
import struct
import sys

PT_BULK_LOAD = 0x07
PT_BATCH = 0x01
PT_REPLY = 0x04
TK_COLMETADATA, TK_ROW, TK_DONE, TK_ERROR = 0x81, 0xD1, 0xFD, 0xAA
DONE_ERROR, DONE_COUNT = 0x02, 0x10
COLLATION = b"\x09\x04\xd0\x00\x34"
PLP_NULL = 0xFFFFFFFFFFFFFFFF

FMTONLY = re.compile(r"^\s*SET FMTONLY ON select \* from (.+) SET FMTONLY OFF\s*$", re.S)
INSERT_BULK = re.compile(r"^\s*insert bulk\s+(\S+)", re.I | re.S)

_tables = None


def _scenario_tables():
    """The "bulk_tables" of the scenario file named on the command line."""
    global _tables
    if _tables is None:
        _tables = {}
        argv = sys.argv
        for i, arg in enumerate(argv):
            path = argv[i + 1] if arg == "--scenario" and i + 1 < len(argv) else None
            if arg.startswith("--scenario="):
                path = arg.split("=", 1)[1]
            if path:
                with open(path, encoding="utf-8") as f:
                    _tables = json.load(f).get("bulk_tables", {})
    return _tables


def _b_varchar(text):
    data = text.encode("utf-16-le")
    return bytes([len(data) // 2]) + data


def _done(status=0, rows=0):
    return struct.pack("<BHHQ", TK_DONE, status, 0xC1 if status & DONE_COUNT else 0, rows)


def _error(number, message):
    body = struct.pack("<iBB", number, 1, 16) + struct.pack("<H", len(message)) + message.encode("utf-16-le") \
        + _b_varchar("tds_test") + _b_varchar("") + struct.pack("<i", 1)
    return struct.pack("<BH", TK_ERROR, len(body)) + body


def _numeric_size(precision):
    return 5 if precision <= 9 else 9 if precision <= 19 else 13 if precision <= 28 else 17


def _time_size(scale):
    return 3 if scale <= 2 else 4 if scale <= 4 else 5


def _type_info(column):
    kind = column["type"].lower()
    fixed_n = {"int": (0x26, 4), "bigint": (0x26, 8), "smallint": (0x26, 2), "tinyint": (0x26, 1),
               "bit": (0x68, 1), "float": (0x6D, 8), "real": (0x6D, 4), "money": (0x6E, 8),
               "datetime": (0x6F, 8), "uniqueidentifier": (0x24, 16)}
    if kind in fixed_n:
        return bytes(fixed_n[kind])
    if kind == "numeric":
        precision = int(column.get("precision", 18))
        return bytes([0x6C, _numeric_size(precision), precision, int(column.get("scale", 0))])
    if kind == "date":
        return bytes([0x28])
    if kind in ("time", "datetime2"):
        return bytes([0x29 if kind == "time" else 0x2A, int(column.get("scale", 7))])
    length = int(column.get("length", 1))
    if kind == "nvarchar":
        return struct.pack("<BH", 0xE7, length * 2) + COLLATION
    if kind == "varchar":
        return struct.pack("<BH", 0xA7, length) + COLLATION
    if kind == "varbinary":
        return struct.pack("<BH", 0xA5, length)
    raise ValueError("unknown bulk column type " + kind)


def _colmetadata(columns):
    out = [struct.pack("<BH", TK_COLMETADATA, len(columns))]
    for column in columns:
        flags = 0x0001 | 0x0008 | (0x0010 if column.get("identity") else 0)
        out.append(struct.pack("<IH", 0, flags) + _type_info(column) + _b_varchar(column["name"]))
    return b"".join(out)


# ---- decoding the client's BULK_LOAD ------------------------------------------

class _Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, n):
        chunk = self.data[self.pos:self.pos + n]
        if len(chunk) < n:
            raise ValueError("short bulk message")
        self.pos += n
        return chunk

    def unpack(self, fmt):
        return struct.unpack(fmt, self.take(struct.calcsize(fmt)))

    def byte(self):
        return self.take(1)[0]


FIXED = {0x30: 1, 0x32: 1, 0x34: 2, 0x38: 4, 0x7F: 8, 0x3B: 4, 0x3E: 8, 0x3C: 8, 0x7A: 4, 0x3D: 8, 0x3A: 4}
BYTE_LEN = (0x26, 0x68, 0x6D, 0x6E, 0x6F, 0x24)
USHORT_LEN = (0xA5, 0xAD, 0xA7, 0xAF, 0xE7, 0xEF)


def _read_type_info(r):
    t = r.byte()
    info = {"type": t}
    if t in FIXED:
        info["size"] = FIXED[t]
    elif t in BYTE_LEN:
        info["size"] = r.byte()
    elif t in (0x6A, 0x6C):
        info["size"], info["precision"], info["scale"] = r.byte(), r.byte(), r.byte()
    elif t == 0x28:
        pass
    elif t in (0x29, 0x2A, 0x2B):
        info["scale"] = r.byte()
    elif t in USHORT_LEN:
        info["size"] = r.unpack("<H")[0]
        if t in (0xA7, 0xAF, 0xE7, 0xEF):
            r.take(5)
    else:
        raise ValueError("unsupported bulk type 0x%02X" % t)
    return info


def _read_colmetadata(r):
    count = r.unpack("<H")[0]
    columns = []
    for _ in range(count):
        r.unpack("<IH")  # user type, flags
        info = _read_type_info(r)
        n = r.byte()
        info["name"] = r.take(2 * n).decode("utf-16-le", "replace")
        columns.append(info)
    return columns


def _days_to_date(days):
    return datetime.date(1, 1, 1) + datetime.timedelta(days=days)


def _time_text(units, scale):
    seconds, fraction = divmod(units, 10 ** scale)
    h, rest = divmod(seconds, 3600)
    m, s = divmod(rest, 60)
    text = "%02d:%02d:%02d" % (h, m, s)
    return text + ("." + str(fraction).zfill(scale) if scale else "")


def _decimal_text(magnitude, scale, negative):
    digits = str(magnitude).zfill(scale + 1)
    text = digits[:len(digits) - scale] + ("." + digits[len(digits) - scale:] if scale else "")
    return ("-" if negative else "") + text


def _guid_text(raw):
    a, b, c = struct.unpack("<IHH", raw[:8])
    rest = raw[8:].hex().upper()
    return "%08X-%04X-%04X-%s-%s" % (a, b, c, rest[:4], rest[4:])


def _decode(info, raw):
    t = info["type"]
    if t in (0x30, 0x34, 0x38, 0x7F, 0x26):
        return int.from_bytes(raw, "little", signed=(len(raw) != 1))
    if t in (0x32, 0x68):
        return raw[0]
    if t in (0x3B, 0x3E, 0x6D) and len(raw) in (4, 8):
        return struct.unpack("<f" if len(raw) == 4 else "<d", raw)[0]
    if t in (0x3C, 0x7A, 0x6E):
        if len(raw) == 8:
            high, low = struct.unpack("<iI", raw)
            value = (high << 32) | low
        else:
            value = struct.unpack("<i", raw)[0]
        return _decimal_text(abs(value), 4, value < 0)
    if t in (0x3D, 0x6F) and len(raw) == 8:
        days, ticks = struct.unpack("<iI", raw)
        moment = datetime.datetime(1900, 1, 1) + datetime.timedelta(days=days, milliseconds=ticks * 10 / 3)
        return moment.strftime("%Y-%m-%d %H:%M:%S") + ".%03d" % (moment.microsecond // 1000)
    if t == 0x24:
        return _guid_text(raw)
    if t in (0x6A, 0x6C):
        return _decimal_text(int.from_bytes(raw[1:], "little"), info["scale"], raw[0] == 0)
    if t == 0x28:
        return _days_to_date(int.from_bytes(raw, "little")).isoformat()
    if t == 0x29:
        return _time_text(int.from_bytes(raw, "little"), info["scale"])
    if t == 0x2A:
        n = _time_size(info["scale"])
        time_text = _time_text(int.from_bytes(raw[:n], "little"), info["scale"])
        return _days_to_date(int.from_bytes(raw[n:n + 3], "little")).isoformat() + " " + time_text
    if t in (0xE7, 0xEF):
        return raw.decode("utf-16-le", "replace")
    if t in (0xA7, 0xAF):
        return raw.decode("cp1252", "replace")
    return "0x" + raw.hex().upper()


def _read_plp(r):
    total = r.unpack("<Q")[0]
    if total == PLP_NULL:
        return None
    out = []
    while True:
        n = r.unpack("<I")[0]
        if n == 0:
            return b"".join(out)
        out.append(r.take(n))


def _read_value(r, info):
    t = info["type"]
    if t in FIXED:
        return _decode(info, r.take(FIXED[t]))
    if t in USHORT_LEN:
        if info["size"] == 0xFFFF:
            raw = _read_plp(r)
        else:
            n = r.unpack("<H")[0]
            raw = None if n == 0xFFFF else r.take(n)
        return None if raw is None else _decode(info, raw)
    n = r.byte()
    return None if n == 0 else _decode(info, r.take(n))


def _bulk_rows(data):
    """Rows of a BULK_LOAD message and its DONE row count (None without DONE)."""
    r = _Reader(data)
    columns, rows, done = [], [], None
    while r.pos < len(r.data):
        token = r.byte()
        if token == TK_COLMETADATA:
            columns = _read_colmetadata(r)
        elif token == TK_ROW:
            rows.append([_read_value(r, c) for c in columns])
        elif token == TK_DONE:
            done = r.unpack("<HHQ")[2]
        else:
            raise ValueError("unexpected bulk token 0x%02X" % token)
    return rows, done


# ---- the hook --------------------------------------------------------------------

def handle(conn, kind, data):
    """Answers a bulk-copy request of the connection; False for any other."""
    if kind == PT_BATCH:
        return _batch(conn, data)
    if kind != PT_BULK_LOAD:
        return False
    table = getattr(conn, "bulk_table", "")
    try:
        rows, _ = _bulk_rows(data)
    except (ValueError, struct.error) as e:
        conn.server.log.write(type="error", message="BULK_LOAD not understood: %s" % e, data=data.hex())
        conn.send_message(PT_REPLY, _error(4815, "Received an invalid bulk load message.") + _done(DONE_ERROR))
        return True
    for row in rows:
        conn.server.log.write(type="bulk_row", table=table, values=row)
    conn.server.log.write(type="bulk_done", table=table, rows=len(rows))
    conn.send_message(PT_REPLY, _done(DONE_COUNT, len(rows)))
    return True


def _batch_text(data):
    if len(data) >= 4:
        total = struct.unpack_from("<I", data, 0)[0]
        if 22 <= total <= len(data):
            data = data[total:]
    return data.decode("utf-16-le", "replace")


def _batch(conn, data):
    text = _batch_text(data)
    fmtonly = FMTONLY.match(text)
    insert = INSERT_BULK.match(text)
    if not fmtonly and not insert:
        return False
    conn.server.log.write(type="batch", text=text)
    if insert:
        conn.bulk_table = insert.group(1)
        conn.send_message(PT_REPLY, _done())
        return True
    table = fmtonly.group(1).strip()
    columns = _scenario_tables().get(table)
    if columns is None:
        reply = _error(208, "Invalid object name '%s'." % table) + _done(DONE_ERROR)
    else:
        reply = _colmetadata(columns) + _done(DONE_COUNT, 0)
    conn.send_message(PT_REPLY, reply)
    return True
