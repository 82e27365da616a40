# Two entry points for a fresh Debian 12 machine; each installs what is
# missing first (scripts/setup.sh), then builds with CMake and Ninja.
#   make run    start the calculator
#   make test   build and run every test (offscreen and in Xvfb)
# Further targets: make dev-test (AddressSanitizer + UBSan build and tests),
# make bench (benchmarks), make package (Debian package).

.PHONY: run test dev-test bench package setup build clean

setup:
	@bash scripts/setup.sh

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release

run: build
	@./build/release/app/tavrel

test: build
	@ctest --preset release

dev-test: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev
	@ctest --preset dev

bench: build
	@bash scripts/bench.sh

package: build
	@bash scripts/package.sh

clean:
	rm -rf build
