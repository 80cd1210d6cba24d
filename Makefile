# Front door: `make demo` to try the program, `make test` to test it.
BUILD ?= build
JOBS ?= $(shell nproc)
MODE ?= rcon
# The game whose status answers the demo server prints (tools/README.md); empty: the oldest shape.
GAME ?=
FUZZ_SECONDS ?= 60

.PHONY: all bootstrap build program test run demo bench fuzz clean
.PHONY: test-linux test-wine windows dist
.PHONY: installable package install

all: build

bootstrap:
	@scripts/bootstrap

# Each build directory is configured from its preset in CMakePresets.json.
$(BUILD)/CMakeCache.txt: | bootstrap
	cmake --preset default -B $(BUILD) >/dev/null

build: bootstrap $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

# The whole suite runs twice: on the ordinary build, and on a build with
# AddressSanitizer and UndefinedBehaviorSanitizer.
ASAN_BUILD ?= build-asan

$(ASAN_BUILD)/CMakeCache.txt: | bootstrap
	cmake --preset asan -B $(ASAN_BUILD) >/dev/null

# `make test` also tests the Windows program under Wine; `make test-linux` is
# the Linux suite alone, for quick work.
test: test-linux test-wine

test-linux: build $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	scripts/run-tests -LE wine $(BUILD) $(ASAN_BUILD)

# The Windows program, cross-built with MinGW-w64 against a static wxMSW that
# scripts/build-wxmsw builds from Debian's source once (about 15 minutes) and
# keeps in ~/.cache/veltrane.
WINDOWS_BUILD ?= build-windows

windows: bootstrap
	@prefix=$$(scripts/build-wxmsw) && \
	cmake --preset windows -B $(WINDOWS_BUILD) -DVELTRANE_WXMSW_PREFIX="$$prefix" >/dev/null
	cmake --build $(WINDOWS_BUILD) -j$(JOBS) --target veltrane

# $(WINDOWS_BUILD)/veltrane-<version>-windows-x64.zip, packed by CPack
# (cmake/WindowsProgram.cmake).
dist: windows
	cd $(WINDOWS_BUILD) && cpack

# The Windows program under Wine, against the substitute server built natively:
# the native build registers the Wine tests (label wine) once it knows the
# cross build.
test-wine: build windows
	cmake --build $(WINDOWS_BUILD) -j$(JOBS) --target window-reader
	cmake -S . -B $(BUILD) -DVELTRANE_WINDOWS_BUILD=$(CURDIR)/$(WINDOWS_BUILD) >/dev/null
	scripts/run-tests -L wine $(BUILD)

# The program and the substitute server alone, without the tests.
program: bootstrap $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS) --target veltrane veltrane-testserver veltrane_loopback_bind

# The program as Debian installs desktop programs (cmake/Packaging.cmake):
# $(BUILD)/veltrane_<version>_<arch>.deb, or the same layout installed under
# PREFIX, inside DESTDIR when given (make install DESTDIR=/tmp/stage PREFIX=/usr).
PREFIX ?= /usr/local

installable: bootstrap $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS) --target veltrane veltrane_packaging_files

package: installable
	cd $(BUILD) && cpack -G DEB

install: installable
	cmake --install $(BUILD) --prefix $(PREFIX)

run: program
	$(BUILD)/veltrane

demo: program
	scripts/demo $(BUILD) $(MODE) $(GAME)

bench: build
	scripts/run-benchmarks $(BUILD)

fuzz:
	scripts/run-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build build-*
