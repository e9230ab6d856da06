#!/usr/bin/env python3
# A loopback game-server peer for the whole-client socket test: accepts one client on 127.0.0.1,
# prints its port, checks each client frame's head (16-bit body length, sequence byte, 32-bit id),
# and answers message 1001 with two server frames (16-bit body length, 32-bit id, plain body).
import socket, struct, sys

server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
server.bind(("127.0.0.1", 0))
server.listen(1)
server.settimeout(20)
print(server.getsockname()[1], flush=True)
client, _ = server.accept()
client.settimeout(20)

def read_exactly(n):
    data = b""
    while len(data) < n:
        chunk = client.recv(n - len(data))
        if not chunk:
            raise SystemExit("client closed")
        data += chunk
    return data

def reply(message_id, body):
    client.sendall(struct.pack(">HI", len(body), message_id) + body)

length, sequence, message_id = struct.unpack(">HBI", read_exactly(7))
body = read_exactly(length)
print("peer: frame id=%d sequence=%d body=%d bytes (a multiple of 8: %s)" % (message_id, sequence, length, length % 8 == 0), flush=True)
name = "héllo".encode("utf-8")
# Both answers in one write: the client must cut them apart.
frames = struct.pack(">HI", 6 + len(name), 2001) + struct.pack(">iH", 258, len(name)) + name
frames += struct.pack(">HI", 6 + 2, 2001) + struct.pack(">iH", -7, 2) + b"ok"
client.sendall(frames)
client.recv(1)  # until the client closes
