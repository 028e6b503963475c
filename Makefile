# Thin wrapper over CMake. `make run`, `make test` and their kin install the
# Debian packages they miss first (scripts/install-deps.sh): `make run` and
# `make install` only what the program needs, the others what the tests,
# benchmarks and fuzzing add.
BUILD_RUN  ?= build/release
BUILD_TEST ?= build/sanitize
BUILD_FUZZ ?= build/fuzz
JOBS       ?= $(shell nproc)
# make install PREFIX=... DESTDIR=...
PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: all deps deps-run configure run test build build-test clean bench fuzz install uninstall

all: build

deps-run:
	@bash scripts/install-deps.sh run

deps:
	@bash scripts/install-deps.sh test

# The program and the benchmarks, without the tests (no GoogleTest needed).
configure: deps-run
	@cmake -S . -B $(BUILD_RUN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOCABRIX_TESTS=OFF >/dev/null

# Everything, benchmarks included.
build: deps configure
	@cmake --build $(BUILD_RUN) -j $(JOBS)

run: configure
	@cmake --build $(BUILD_RUN) -j $(JOBS) --target vocabrix
	@bash scripts/run.sh $(BUILD_RUN)/app/vocabrix

# The program, its manual, its menu entry and icon under $(DESTDIR)$(PREFIX).
install: configure
	@cmake --build $(BUILD_RUN) -j $(JOBS) --target vocabrix
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_RUN) --prefix "$(PREFIX)"

# Removes what the last `make install` put there (its install_manifest.txt).
uninstall:
	@DESTDIR="$(DESTDIR)" bash scripts/uninstall.sh $(BUILD_RUN)/install_manifest.txt

build-test: deps
	@cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DVOCABRIX_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)

test: build-test
	@cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

bench: build
	@echo "Benchmarks are in $(BUILD_RUN)/bench/ (each prints its usage)"

# The fuzz targets of fuzz/ with clang and libFuzzer, each run FUZZ_SECONDS
# (FUZZ_PARALLEL at a time; FUZZ_TARGETS="crunch expansion" picks some).
FUZZ_SECONDS  ?= 60
FUZZ_PARALLEL ?= 4
FUZZ_TARGETS  ?=
fuzz: deps
	@cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DVOCABRIX_FUZZ=ON >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_targets
	@bash scripts/run-fuzz.sh $(BUILD_FUZZ)/fuzz $(FUZZ_SECONDS) $(FUZZ_PARALLEL) $(FUZZ_TARGETS)

clean:
	rm -rf build
