#!/usr/bin/env python3
"""A small TDS 7.4 server for the tests: answers logins and batches from a
scenario file (see README.md) and records every request as a JSON line.

Listens on 127.0.0.1, port 0, and prints the port on its first output line.
Ends when its standard input closes or after --idle seconds without a request.
"""
import argparse
import json
import os
import socket
import struct
import sys
import threading
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source folder
import tds_bulk  # noqa: E402  (bulk copy requests)

MAX_CONNECTIONS = 8
SOCKET_TIMEOUT = 120.0
SERVER_NAME = "tds_test"

# Packet types
PT_BATCH, PT_RPC, PT_REPLY, PT_ATTENTION, PT_LOGIN7, PT_PRELOGIN = 0x01, 0x03, 0x04, 0x06, 0x10, 0x12

# Tokens
TK_COLMETADATA, TK_ROW, TK_ERROR, TK_LOGINACK, TK_ENVCHANGE = 0x81, 0xD1, 0xAA, 0xAD, 0xE3
TK_RETURNVALUE = 0xAC
TK_RETURNSTATUS, TK_DONE, TK_DONEPROC, TK_DONEINPROC = 0x79, 0xFD, 0xFE, 0xFF

DONE_MORE, DONE_ERROR, DONE_COUNT, DONE_ATTN = 0x01, 0x02, 0x10, 0x20
COLLATION = b"\x09\x04\xd0\x00\x34"  # Latin1_General, case-insensitive
PLP_NULL = 0xFFFFFFFFFFFFFFFF
PLP_CHUNK = 8000

# Procedure ids of numbered RPCs
PROC_IDS = {1: "sp_cursor", 10: "sp_executesql", 11: "sp_prepare", 12: "sp_execute",
            13: "sp_prepexec", 15: "sp_unprepare"}

SYSNAME = {"type": "nvarchar", "length": 128}
SMALLINT = {"type": "smallint"}
INT = {"type": "int"}


def cols(pairs):
    return [dict(t, name=n) for n, t in pairs]


# Columns of the catalogue procedures, used when a scenario gives rows only.
CATALOGUE_COLUMNS = {
    "sp_tables": cols([("TABLE_QUALIFIER", SYSNAME), ("TABLE_OWNER", SYSNAME), ("TABLE_NAME", SYSNAME),
                       ("TABLE_TYPE", {"type": "nvarchar", "length": 32}),
                       ("REMARKS", {"type": "nvarchar", "length": 254})]),
    "sp_pkeys": cols([("TABLE_QUALIFIER", SYSNAME), ("TABLE_OWNER", SYSNAME), ("TABLE_NAME", SYSNAME),
                      ("COLUMN_NAME", SYSNAME), ("KEY_SEQ", SMALLINT), ("PK_NAME", SYSNAME)]),
    "sp_statistics": cols([("TABLE_QUALIFIER", SYSNAME), ("TABLE_OWNER", SYSNAME), ("TABLE_NAME", SYSNAME),
                           ("NON_UNIQUE", SMALLINT), ("INDEX_QUALIFIER", SYSNAME), ("INDEX_NAME", SYSNAME),
                           ("TYPE", SMALLINT), ("SEQ_IN_INDEX", SMALLINT), ("COLUMN_NAME", SYSNAME),
                           ("COLLATION", {"type": "nvarchar", "length": 1}), ("CARDINALITY", INT),
                           ("PAGES", INT), ("FILTER_CONDITION", {"type": "nvarchar", "length": 128})]),
    "sp_fkeys": cols([("PKTABLE_QUALIFIER", SYSNAME), ("PKTABLE_OWNER", SYSNAME), ("PKTABLE_NAME", SYSNAME),
                      ("PKCOLUMN_NAME", SYSNAME), ("FKTABLE_QUALIFIER", SYSNAME), ("FKTABLE_OWNER", SYSNAME),
                      ("FKTABLE_NAME", SYSNAME), ("FKCOLUMN_NAME", SYSNAME), ("KEY_SEQ", SMALLINT),
                      ("UPDATE_RULE", SMALLINT), ("DELETE_RULE", SMALLINT), ("FK_NAME", SYSNAME),
                      ("PK_NAME", SYSNAME), ("DEFERRABILITY", SMALLINT)]),
}


class Log:
    def __init__(self, path):
        self.lock = threading.Lock()
        self.file = open(path, "a", encoding="utf-8") if path else None

    def write(self, **record):
        if not self.file:
            return
        with self.lock:
            self.file.write(json.dumps(record) + "\n")
            self.file.flush()


def ucs2(text):
    return text.encode("utf-16-le")


def b_varchar(text):
    data = ucs2(text)
    return bytes([len(data) // 2]) + data


def us_varchar(text):
    data = ucs2(text)
    return struct.pack("<H", len(data) // 2) + data


def token_done(token, status=0, curcmd=0, rows=0):
    return struct.pack("<BHHQ", token, status, curcmd, rows)


def token_error(number, state, klass, message, token=TK_ERROR):
    body = struct.pack("<iBB", number, state, klass) + us_varchar(message) + b_varchar(SERVER_NAME) \
        + b_varchar("") + struct.pack("<i", 1)
    return struct.pack("<BH", token, len(body)) + body


def token_envchange(kind, new, old):
    if kind == 7:
        body = bytes([kind, len(new)]) + new + bytes([len(old)]) + old
    else:
        body = bytes([kind]) + b_varchar(new) + b_varchar(old)
    return struct.pack("<BH", TK_ENVCHANGE, len(body)) + body


def token_loginack():
    body = bytes([1]) + bytes([0x74, 0x00, 0x00, 0x04]) + b_varchar("Microsoft SQL Server") + bytes([15, 0, 7, 0xD0])
    return struct.pack("<BH", TK_LOGINACK, len(body)) + body


def token_returnvalue(handle):
    """The output handle of sp_prepexec, an INT."""
    body = struct.pack("<H", 0) + b_varchar("") + bytes([0x01]) + struct.pack("<IH", 0, 0x0001) \
        + bytes([0x26, 4, 4]) + struct.pack("<i", handle)
    return bytes([TK_RETURNVALUE]) + body


# ---- values of the scenario -------------------------------------------------

def scenario_value(value):
    """A generated text: {"prefix": .., "repeat": .., "times": n, "suffix": ..}."""
    if isinstance(value, dict):
        return value.get("prefix", "") + value.get("repeat", "") * int(value.get("times", 1)) + value.get("suffix", "")
    return value


def column_is_max(column):
    return column.get("length") == "max"


def type_info(column):
    kind = column["type"].lower()
    if kind == "nvarchar":
        size = 0xFFFF if column_is_max(column) else int(column.get("length", 4000)) * 2
        return struct.pack("<BH", 0xE7, size) + COLLATION
    if kind == "varbinary":
        size = 0xFFFF if column_is_max(column) else int(column.get("length", 8000))
        return struct.pack("<BH", 0xA5, size)
    if kind in ("int", "bigint", "smallint", "tinyint"):
        return bytes([0x26, {"int": 4, "bigint": 8, "smallint": 2, "tinyint": 1}[kind]])
    if kind == "bit":
        return bytes([0x68, 1])
    raise ValueError("unknown column type " + kind)


def plp(data):
    if data is None:
        return struct.pack("<Q", PLP_NULL)
    out = [struct.pack("<Q", len(data))]
    for i in range(0, len(data), PLP_CHUNK):
        chunk = data[i:i + PLP_CHUNK]
        out.append(struct.pack("<I", len(chunk)) + chunk)
    out.append(struct.pack("<I", 0))
    return b"".join(out)


def row_value(column, value):
    kind = column["type"].lower()
    value = scenario_value(value)
    if kind in ("nvarchar", "varbinary"):
        if value is None:
            data = None
        elif kind == "nvarchar":
            data = ucs2(str(value))
        else:
            text = str(value)
            data = bytes.fromhex(text[2:] if text.lower().startswith("0x") else text)
        if column_is_max(column):
            return plp(data)
        if data is None:
            return struct.pack("<H", 0xFFFF)
        return struct.pack("<H", len(data)) + data
    if value is None:
        return bytes([0])
    if kind == "bit":
        return bytes([1, 1 if value else 0])
    size = {"int": 4, "bigint": 8, "smallint": 2, "tinyint": 1}[kind]
    return bytes([size]) + int(value).to_bytes(size, "little", signed=(kind != "tinyint"))


def result_set(result):
    columns = result["columns"]
    out = [struct.pack("<BH", TK_COLMETADATA, len(columns))]
    for column in columns:
        out.append(struct.pack("<IH", 0, 0x0001) + type_info(column) + b_varchar(column.get("name", "")))
    for row in result.get("rows", []):
        out.append(bytes([TK_ROW]) + b"".join(row_value(c, v) for c, v in zip(columns, row)))
    return b"".join(out), len(result.get("rows", []))


def answer_tokens(entry, in_proc=False):
    """Result sets and error of a scenario entry, each closed by its DONE."""
    done = TK_DONEINPROC if in_proc else TK_DONE
    parts = []
    results = entry.get("results", [])
    error = entry.get("error")
    for i, result in enumerate(results):
        data, count = result_set(result)
        more = DONE_MORE if (i + 1 < len(results) or error or in_proc) else 0
        parts.append(data + token_done(done, DONE_COUNT | more, 0xC1, count))
    if error:
        parts.append(token_error(int(error.get("number", 50000)), int(error.get("state", 1)),
                                 int(error.get("class", 16)), error.get("message", "")))
        parts.append(token_done(done, DONE_ERROR | (DONE_MORE if in_proc else 0)))
    if not parts:
        parts.append(token_done(done, DONE_MORE if in_proc else 0))
    return b"".join(parts)


class Scenario:
    def __init__(self, path, logins):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        self.logins = logins if logins else data.get("logins", {})
        self.denied = [d.lower() for d in data.get("denied_databases", [])]
        self.queries = {}
        for entry in data.get("queries", []):
            self.queries[entry["text"]] = entry
        self.rpcs = {}
        for entry in data.get("rpcs", []):
            self.rpcs[entry["name"].lower()] = entry

    def rpc_entry(self, name):
        name = name.lower().split(".")[-1]
        entry = self.rpcs.get(name)
        if entry is None and name in CATALOGUE_COLUMNS:
            entry = {"rows": []}
        if entry is None:
            return None
        if "results" in entry or "error" in entry:
            return entry
        return {"results": [{"columns": entry.get("columns", CATALOGUE_COLUMNS.get(name, [])),
                             "rows": entry.get("rows", [])}]}


# ---- requests ----------------------------------------------------------------

def strip_all_headers(data):
    if len(data) >= 4:
        total = struct.unpack_from("<I", data, 0)[0]
        if 22 <= total <= len(data):
            return data[total:]
    return data


def login7_texts(data):
    def text(offset_pos):
        offset, length = struct.unpack_from("<HH", data, offset_pos)
        return data[offset:offset + 2 * length]

    def deobfuscate(raw):
        out = bytearray()
        for b in raw:
            b ^= 0xA5
            out.append(((b & 0x0F) << 4) | (b >> 4))
        return bytes(out)

    packet_size = struct.unpack_from("<I", data, 8)[0]
    return {
        "host": text(36).decode("utf-16-le", "replace"),
        "user": text(40).decode("utf-16-le", "replace"),
        "password": deobfuscate(text(44)).decode("utf-16-le", "replace"),
        "app": text(48).decode("utf-16-le", "replace"),
        "database": text(68).decode("utf-16-le", "replace"),
        "packet_size": packet_size,
    }


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, n):
        chunk = self.data[self.pos:self.pos + n]
        if len(chunk) < n:
            raise ValueError("short RPC")
        self.pos += n
        return chunk

    def unpack(self, fmt):
        size = struct.calcsize(fmt)
        return struct.unpack(fmt, self.take(size))

    def b_varchar(self):
        n = self.take(1)[0]
        return self.take(2 * n).decode("utf-16-le", "replace")

    def us_varchar(self):
        n = self.unpack("<H")[0]
        return self.take(2 * n).decode("utf-16-le", "replace")

    def done(self):
        return self.pos >= len(self.data)


def read_plp(r):
    total = r.unpack("<Q")[0]
    if total == PLP_NULL:
        return None
    out = []
    while True:
        n = r.unpack("<I")[0]
        if n == 0:
            return b"".join(out)
        out.append(r.take(n))


def read_param_value(r):
    """Reads one TYPE_INFO and value; returns the value as a Python object."""
    t = r.take(1)[0]
    if t in (0x26, 0x68, 0x6D, 0x6C, 0x6A):  # INTN, BITN, FLTN, NUMERIC, DECIMAL
        r.take(1)
        if t in (0x6C, 0x6A):
            r.take(2)
        n = r.take(1)[0]
        raw = r.take(n)
        if n == 0:
            return None
        if t in (0x26, 0x68):
            return int.from_bytes(raw, "little", signed=True)
        if t == 0x6D:
            return struct.unpack("<d" if n == 8 else "<f", raw)[0]
        return raw.hex()
    if t in (0x30, 0x34, 0x38, 0x7F, 0x32):  # fixed INT1, INT2, INT4, INT8, BIT
        n = {0x30: 1, 0x34: 2, 0x38: 4, 0x7F: 8, 0x32: 1}[t]
        return int.from_bytes(r.take(n), "little", signed=True)
    if t in (0xE7, 0xEF, 0xA7, 0xAF, 0xA5, 0xAD):  # N/VARCHAR, N/CHAR, VARBINARY, BINARY
        size = r.unpack("<H")[0]
        if t in (0xE7, 0xEF, 0xA7, 0xAF):
            r.take(5)
        if size == 0xFFFF:
            raw = read_plp(r)
        else:
            n = r.unpack("<H")[0]
            raw = None if n == 0xFFFF else r.take(n)
        if raw is None:
            return None
        if t in (0xE7, 0xEF):
            return raw.decode("utf-16-le", "replace")
        if t in (0xA7, 0xAF):
            return raw.decode("latin-1")
        return raw.hex()
    if t in (0x63, 0x23, 0x22):  # NTEXT, TEXT, IMAGE
        r.unpack("<I")
        if t != 0x22:
            r.take(5)
        n = r.unpack("<I")[0]
        if n == 0xFFFFFFFF:
            return None
        raw = r.take(n)
        return raw.decode("utf-16-le" if t == 0x63 else "latin-1", "replace")
    raise ValueError("unsupported parameter type 0x%02X" % t)


def render_param(name, value):
    if value is None:
        text = "NULL"
    elif isinstance(value, str):
        text = "N'" + value.replace("'", "''") + "'"
    else:
        text = str(value)
    return (name + "=" if name else "") + text


def parse_rpc(data):
    r = Reader(strip_all_headers(data))
    n = r.unpack("<H")[0]
    if n == 0xFFFF:
        proc_id = r.unpack("<H")[0]
        name = PROC_IDS.get(proc_id, "#%d" % proc_id)
    else:
        name = r.take(2 * n).decode("utf-16-le", "replace")
    r.unpack("<H")  # option flags
    params = []
    while not r.done():
        if r.data[r.pos] in (0x80, 0xFF):  # batch separator
            break
        pname = r.b_varchar()
        r.take(1)  # status flags
        params.append((pname, read_param_value(r)))
    return name, params


# ---- connections -------------------------------------------------------------

class Connection:
    def __init__(self, sock, server):
        self.sock, self.server = sock, server
        self.packet_size = 4096
        self.prepared = {}  # handle -> statement text

    def recv_exact(self, n):
        chunks = []
        while n > 0:
            chunk = self.sock.recv(n)
            if not chunk:
                raise EOFError()
            chunks.append(chunk)
            n -= len(chunk)
        return b"".join(chunks)

    def read_message(self):
        kind, data = None, []
        while True:
            header = self.recv_exact(8)
            kind, status, length = header[0], header[1], struct.unpack(">H", header[2:4])[0]
            data.append(self.recv_exact(length - 8))
            if status & 0x01:
                return kind, b"".join(data)

    def send_message(self, kind, payload):
        size = self.packet_size - 8
        packet_id = 1
        pos = 0
        while True:
            chunk = payload[pos:pos + size]
            pos += len(chunk)
            last = pos >= len(payload)
            header = struct.pack(">BBHHBB", kind, 0x01 if last else 0x00, len(chunk) + 8, 0, packet_id & 0xFF, 0)
            self.sock.sendall(header + chunk)
            packet_id += 1
            if last:
                return

    def run(self):
        self.server.log.write(type="connect")
        while True:
            kind, data = self.read_message()
            self.server.touch()
            if tds_bulk.handle(self, kind, data):  # bulk copy: tds_bulk.py
                continue
            if kind == PT_PRELOGIN:
                self.prelogin()
            elif kind == PT_LOGIN7:
                if not self.login(data):
                    return
            elif kind == PT_BATCH:
                self.batch(strip_all_headers(data).decode("utf-16-le", "replace"))
            elif kind == PT_RPC:
                self.rpc(data)
            elif kind == PT_ATTENTION:
                self.server.log.write(type="attention")
                self.send_message(PT_REPLY, token_done(TK_DONE, DONE_ATTN))
            else:
                self.server.log.write(type="error", message="unknown packet type %d" % kind)
                return

    def prelogin(self):
        options = [(0x00, bytes([15, 0, 0x07, 0xD0, 0, 0])), (0x01, bytes([0x02])),  # encryption NOT_SUP
                   (0x02, bytes([0])), (0x03, b""), (0x04, bytes([0]))]
        offset = 5 * len(options) + 1
        head, body = b"", b""
        for token, value in options:
            head += struct.pack(">BHH", token, offset + len(body), len(value))
            body += value
        self.send_message(PT_REPLY, head + b"\xff" + body)

    def login(self, data):
        texts = login7_texts(data)
        logins = self.server.scenario.logins
        accepted = texts["user"] in logins and logins[texts["user"]] == texts["password"]
        denied_db = accepted and texts["database"].lower() in self.server.scenario.denied
        self.server.log.write(type="login", user=texts["user"], password=texts["password"],
                              database=texts["database"], app=texts["app"], accepted=accepted and not denied_db)
        if not accepted:
            reply = token_error(18456, 1, 14, "Login failed for user '%s'." % texts["user"]) \
                + token_done(TK_DONE, DONE_ERROR)
            self.send_message(PT_REPLY, reply)
            return False
        if denied_db:
            message = 'Cannot open database "%s" requested by the login. The login failed.' % texts["database"]
            reply = token_error(4060, 1, 11, message) + token_done(TK_DONE, DONE_ERROR)
            self.send_message(PT_REPLY, reply)
            return False
        requested = texts["packet_size"]
        size = requested if 512 <= requested <= 32767 else 4096
        database = texts["database"] or "master"
        reply = token_envchange(1, database, "master") + token_envchange(2, "us_english", "") \
            + token_envchange(7, COLLATION, b"") + token_envchange(4, str(size), "4096") \
            + token_loginack() + token_done(TK_DONE, 0)
        self.send_message(PT_REPLY, reply)
        self.packet_size = size
        return True

    def batch(self, text):
        self.server.log.write(type="batch", text=text)
        self.send_message(PT_REPLY, self.answer_text(text))

    def answer_text(self, text):
        scenario = self.server.scenario
        entry = scenario.queries.get(text)
        if entry is not None:
            return answer_tokens(entry)
        words = text.strip().split()
        if words and words[0].upper() == "SET":
            return token_done(TK_DONE, 0)
        if len(words) >= 2 and words[0].lower() in ("exec", "execute"):
            entry = scenario.rpc_entry(words[1])
            if entry is not None:
                return answer_tokens(entry)
        return answer_tokens({"error": {"number": 50000, "state": 1, "class": 16,
                                        "message": "No answer for this batch in the scenario."}})

    def rpc(self, data):
        try:
            name, params = parse_rpc(data)
        except (ValueError, struct.error) as e:
            self.server.log.write(type="error", message="RPC not understood: %s" % e, data=data.hex())
            self.send_message(PT_REPLY, answer_tokens({"error": {"number": 50000, "message": str(e)}}, True)
                              + token_done(TK_DONEPROC, DONE_ERROR))
            return
        rendered = ", ".join(render_param(n, v) for n, v in params)
        self.server.log.write(type="rpc", name=name, params=rendered)
        lowered = name.lower()
        returns = b""
        if lowered in ("sp_executesql", "sp_prepexec", "sp_execute"):
            text = self.statement_of(lowered, params)
            if text is None:
                entry = {"error": {"number": 8179, "state": 1, "class": 16,
                                   "message": "Could not find prepared statement with handle %s." % params[0][1]}}
            else:
                self.server.log.write(type="batch", text=text)
                entry = self.statement_entry(text)
            if lowered == "sp_prepexec":
                returns = token_returnvalue(self.prepare(text))
        elif lowered == "sp_unprepare":
            entry = {}
        else:
            entry = self.server.scenario.rpc_entry(name)
        if entry is None:
            entry = {"error": {"number": 2812, "state": 62, "class": 16,
                               "message": "Could not find stored procedure '%s'." % name}}
        reply = answer_tokens(entry, True) + struct.pack("<Bi", TK_RETURNSTATUS, 0) + returns \
            + token_done(TK_DONEPROC, 0)
        self.send_message(PT_REPLY, reply)

    def statement_of(self, name, params):
        """The statement text of sp_executesql, sp_prepexec (its third
        parameter) or sp_execute (by the handle of an earlier sp_prepexec)."""
        if name == "sp_executesql":
            return params[0][1] if params and isinstance(params[0][1], str) else None
        if name == "sp_prepexec":
            return params[2][1] if len(params) >= 3 and isinstance(params[2][1], str) else None
        return self.prepared.get(params[0][1]) if params else None

    def prepare(self, text):
        handle = len(self.prepared) + 1
        self.prepared[handle] = text
        return handle

    def statement_entry(self, text):
        """A statement is answered as the same text sent as a batch would be,
        its tokens wrapped for a procedure."""
        scenario = self.server.scenario
        entry = scenario.queries.get(text)
        if entry is not None:
            return entry
        words = text.strip().split()
        if words and words[0].upper() == "SET":
            return {}
        return {"error": {"number": 50000, "state": 1, "class": 16,
                          "message": "No answer for this batch in the scenario."}}


class Server:
    def __init__(self, scenario, log, idle):
        self.scenario, self.log, self.idle = scenario, log, idle
        self.slots = threading.BoundedSemaphore(MAX_CONNECTIONS)
        self.last = time.monotonic()

    def touch(self):
        self.last = time.monotonic()

    def serve(self, listener):
        listener.settimeout(1.0)
        while time.monotonic() - self.last < self.idle:
            try:
                sock, _ = listener.accept()
            except socket.timeout:
                continue
            self.touch()
            if not self.slots.acquire(blocking=False):
                sock.close()
                continue
            threading.Thread(target=self.handle, args=(sock,), daemon=True).start()

    def handle(self, sock):
        try:
            sock.settimeout(SOCKET_TIMEOUT)
            Connection(sock, self).run()
        except (EOFError, OSError):
            pass
        except Exception as e:  # a fault of this server: record it, drop the client
            self.log.write(type="error", message="%s: %s" % (type(e).__name__, e))
        finally:
            sock.close()
            self.slots.release()


def watch_stdin():
    try:
        while sys.stdin.buffer.read(4096):
            pass
    finally:
        os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scenario", required=True)
    parser.add_argument("--log", default="")
    parser.add_argument("--login", nargs=2, action="append", default=[], metavar=("USER", "PASSWORD"))
    parser.add_argument("--idle", type=float, default=300.0, help="seconds without a request before ending")
    parser.add_argument("--no-stdin", action="store_true", help="do not end when standard input closes")
    args = parser.parse_args()

    scenario = Scenario(args.scenario, dict(args.login))
    server = Server(scenario, Log(args.log), args.idle)
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(MAX_CONNECTIONS)
    print(listener.getsockname()[1], flush=True)
    if not args.no_stdin:
        threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve(listener)


if __name__ == "__main__":
    main()
