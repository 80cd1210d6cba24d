"""An independent RCON client for the interoperability test: Debian's
python3-rcon runs console commands against the substitute server.

Usage: python_rcon_client.py PORT COMMAND...  (password in VELTRANE_PYTHON_RCON_PASSWORD)
Writes each answer to stdout as its length in bytes, a line feed, and the bytes.
Exits 3 when the server refuses the password.
"""
import os
import sys

from rcon.exceptions import WrongPassword
from rcon.source import Client
from rcon.source.proto import Packet


class OneReaderClient(Client):
    """python3-rcon 2.3.9 reads every packet through a fresh buffered reader
    and drops it afterwards, so a packet that arrived together with the one
    before it (the two authentication packets always do) is lost with that
    reader's buffer. One reader for the whole connection keeps it."""

    def connect(self, login=False):
        super().connect(login=False)
        self._reader = self._socket.makefile('rb')
        if login and self.passwd is not None:
            self.login(self.passwd)

    def read(self):
        response = Packet.read(self._reader)
        if len(response.payload) < self.frag_threshold:
            return response
        # A full packet may have successors: an empty command marks their end,
        # since its answer carries another id.
        self.send(Packet.make_command(self.frag_detect_cmd))
        while (successor := Packet.read(self._reader)).id == response.id:
            response += successor
        return response


def main():
    port = int(sys.argv[1])
    password = os.environ['VELTRANE_PYTHON_RCON_PASSWORD']
    try:
        with OneReaderClient('127.0.0.1', port, passwd=password, timeout=10) as client:
            for command in sys.argv[2:]:
                answer = client.run(command).encode('utf-8')
                sys.stdout.buffer.write(b'%d\n' % len(answer) + answer)
    except WrongPassword:
        return 3
    return 0


if __name__ == '__main__':
    sys.exit(main())
