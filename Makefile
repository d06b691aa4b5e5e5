# Thin wrapper over CMake + Ninja; the build tree is build/.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test bench run fuzz odr clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 600

bench: build
	$(BUILD)/bench/owt_bench

run: build
	@bash scripts/prepare-run.sh $(BUILD) run
	@bash scripts/start.sh $(BUILD) run

fuzz: deps
	@bash scripts/fuzz.sh

odr: deps
	@bash scripts/check-odr.sh $(BUILD)-odr

clean:
	rm -rf $(BUILD)
