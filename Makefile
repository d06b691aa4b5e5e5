# Thin wrapper over CMake + Ninja; the build tree is build/.
BUILD   ?= build
JOBS    ?= $(shell nproc)
PREFIX  ?= /usr/local
CMAKE_FLAGS ?=

.PHONY: all deps configure build test bench run install deb fuzz sanitize odr clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

# Everything: the programs, the tools, the tests and the benchmarks.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 600

bench: build
	$(BUILD)/bench/owt_bench

# Only what the program needs to start; `make test` builds the rest.
run: configure
	@echo "Building OWT3, its help file, the printer list and the maps (the tests are built by make test)..."
	@cmake --build $(BUILD) -j $(JOBS) --target owt_run
	@echo "Preparing run/ and starting OWT3 there..."
	@bash scripts/prepare-run.sh $(BUILD) run
	@bash scripts/start.sh $(BUILD) run

# owt3 in $(PREFIX)/bin, its files in $(PREFIX)/share/orbwatch; DESTDIR
# stages it elsewhere.
install: configure
	cmake --build $(BUILD) -j $(JOBS) --target owt_run
	cmake --install $(BUILD) --prefix $(PREFIX)

# $(BUILD)/package/orbwatch_<version>_<arch>.deb, for apt install ./...
deb: configure
	cmake --build $(BUILD) -j $(JOBS) --target deb
	@ls $(BUILD)/package/*.deb

fuzz: deps
	@bash scripts/fuzz.sh

# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer,
# in $(BUILD)-sanitize.
sanitize: deps
	@SANITIZE_BUILD=$(BUILD)-sanitize JOBS=$(JOBS) bash scripts/sanitize.sh

odr: deps
	@bash scripts/check-odr.sh $(BUILD)-odr

clean:
	rm -rf $(BUILD)
