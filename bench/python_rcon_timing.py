"""Times RCON exchanges of Debian's python3-rcon against the substitute server,
all in one Python process, so that Python's start-up is not counted.

Usage: python_rcon_timing.py PORT COUNT COMMAND  (password in VELTRANE_PYTHON_RCON_PASSWORD)
Prints "login <ms>", then "exchange <ms> <answer bytes>" for each of COUNT runs
of COMMAND on the same connection. With --stock, the module's own Client is
used instead of the tests' OneReaderClient; it prints "failed <what>" when it
cannot go on.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'net'))

from rcon.source import Client  # noqa: E402
from python_rcon_client import OneReaderClient  # noqa: E402


def milliseconds_since(start):
    return (time.perf_counter() - start) * 1000


def main():
    stock = '--stock' in sys.argv
    args = [arg for arg in sys.argv[1:] if arg != '--stock']
    port, count, command = int(args[0]), int(args[1]), args[2]
    password = os.environ['VELTRANE_PYTHON_RCON_PASSWORD']
    client = (Client if stock else OneReaderClient)('127.0.0.1', port, passwd=password, timeout=5)
    start = time.perf_counter()
    try:
        client.connect(login=True)
    except (OSError, TimeoutError) as error:
        print('failed login (%s after %.0f ms)' % (type(error).__name__, milliseconds_since(start)))
        return 0
    print('login %.4f' % milliseconds_since(start))
    try:
        for _ in range(count):
            start = time.perf_counter()
            answer = client.run(command)
            print('exchange %.4f %d' % (milliseconds_since(start), len(answer.encode('utf-8'))))
    except (OSError, TimeoutError) as error:
        print('failed exchange (%s)' % type(error).__name__)
    finally:
        client.close()
    return 0


if __name__ == '__main__':
    sys.exit(main())
