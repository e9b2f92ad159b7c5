# The README's two commands: `make run` and `make test`. Each installs what is missing first.
BUILD_DIR ?= build
BUILD_TYPE ?= Debug
JOBS ?= $(shell nproc)

# A fresh clone in another folder reuses the compiler cache.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# Lets the cache serve units built with a precompiled header (cmake/CorvalunePrecompiledHeaders.cmake).
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: deps configure build run test bench tsan format

deps:
	@bash scripts/install-deps.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/app/corvalune

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	$(MAKE) BUILD_DIR=build-release BUILD_TYPE=Release build
	@for b in build-release/bench/*_bench; do echo "== $$b"; $$b; done

# The thread checker over the programs of the threaded subsystems (scripts/tsan.sh).
tsan: deps
	bash scripts/tsan.sh

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i
