# SPDX-License-Identifier: GPL-3.0-or-later
# Two entry points for a fresh Debian or Ubuntu machine (or a desktop built on
# them, with apt); each installs
# what it is missing first (scripts/setup.sh, only the packages that command
# needs), then builds with CMake and Ninja.
#   make run    start the calculator
#   make test   build and run every test (offscreen, in Xvfb and in Wayland),
#               then the Windows build's tests under Wine
#   make windows  the Windows downloads (.exe, portable .zip, MSI), cross-built
#                 with mingw-w64 into build/windows-dist
# Further targets: make dev-test (AddressSanitizer + UBSan build and its
# tests; the package build and the set-up scripts' tests, which run no code of
# that build, are left to make test),
# make bench (benchmarks), make package (Debian source and binary packages
# with dpkg-buildpackage, in build/package), make release (from the commit
# of a clean tree: the source tarball, the Debian source package and .deb
# built from it, the MSI and the portable .zip, and SHA256SUMS, in
# build/release-dist).

.PHONY: run test windows dev-test bench package release clean

# Configures the release tree and builds the given targets (all when none).
release-build = cmake --preset release $(1) >/dev/null && cmake --build --preset release $(2)
# The same for the Windows program, cross-built with mingw-w64.
windows-build = cmake --preset windows >/dev/null && cmake --build --preset windows

run:
	@bash scripts/setup.sh run
	@$(call release-build,,--target tavrel)
	@./build/release/app/tavrel

# Both test runs go ahead whatever the other's outcome; either failing fails.
# The Windows build goes on while the Linux tests run (most of their time
# goes to waiting on the servers they start); its output follows theirs.
test:
	@bash scripts/setup.sh test
	@$(call release-build)
	@status=0; mkdir -p build; \
	  { $(windows-build); } >build/windows-build.log 2>&1 & windows_build=$$!; \
	  ctest --preset release || status=1; \
	  if wait $$windows_build; then cat build/windows-build.log; ctest --preset windows || status=1; \
	  else cat build/windows-build.log; echo "make test: the Windows build failed"; status=1; fi; \
	  exit $$status

windows:
	@bash scripts/setup.sh windows
	@bash scripts/build_windows.sh

dev-test:
	@bash scripts/setup.sh test
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev
	@ctest --preset dev

bench:
	@bash scripts/setup.sh bench
	@bash scripts/bench.sh

package:
	@bash scripts/setup.sh package
	@bash scripts/package.sh

release:
	@bash scripts/setup.sh package
	@bash scripts/setup.sh windows
	@bash scripts/release.sh

clean:
	rm -rf build
