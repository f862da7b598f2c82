# One entry point for setting up, building, testing and running.
#   make run    install what is missing, build the program alone, start it
#   make test   install what is missing, build, run every test headless
#   make bench  build in Release and run the benchmarks, the poster's and a long
#               reference orbit's memory

BUILD      ?= build
BUILD_SAN  ?= build-san
BUILD_FUZZ ?= build-fuzz
BUILD_BENCH ?= build-bench
BUILD_TSAN ?= build-tsan
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# Warnings are errors in CI.
WERROR     ?= $(if $(CI),ON,OFF)

PACKAGES = cmake make g++ clang clang-format libclang-rt-14-dev pkg-config \
           libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev \
           qt6-base-dev libgl-dev fontconfig fonts-dejavu-core fonts-liberation2 appstream \
           desktop-file-utils libxml2-utils libpng-dev libjpeg-dev libtiff-dev libflint-arb-dev parallel time \
           qt6-translations-l10n \
           zlib1g-dev libxcb1-dev libqt6svg6
# FreeSans has the control pictures (U+2400 ..) that error boxes show for
# control characters in a typed text.
PACKAGES += fonts-freefont-ttf

SUDO = $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: all deps configure build run test test-main test-san test-fuzz test-tsan format \
        format-check bench clean

all: build

# One dpkg query for all packages; apt runs only when one is missing.
deps:
	@missing=$$(dpkg-query -W -f='$${db:Status-Abbrev} $${Package}\n' $(PACKAGES) 2>&1 | \
	  awk '/^ii /{ok[$$2]=1} END{n=split("$(PACKAGES)",p," "); for(i=1;i<=n;i++) if(!ok[p[i]]) print p[i]}'); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRAKTAL_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program's target: the window appears without building the tests.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target ruridoduzadezuri
	./$(BUILD)/ui/ruridoduzadezuri

# Each test gets at most 15 minutes, so that a hang fails instead of stalling.
test-main: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900 -j $(JOBS)

test-san: deps
	cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DFRAKTAL_UI=OFF \
	  -DFRAKTAL_SANITIZE=ON -DFRAKTAL_WERROR=$(WERROR)
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && ctest --output-on-failure --timeout 900 -j $(JOBS)

test-fuzz: deps
	cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRAKTAL_UI=OFF \
	  -DFRAKTAL_TESTS=OFF -DFRAKTAL_FUZZ=ON -DFRAKTAL_WERROR=$(WERROR) \
	  -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./fuzz/run-fuzz $(BUILD_FUZZ)

# The renderer's, the command line's (in the process) and the window's tests
# (the recolouring Start's among them)
# under ThreadSanitizer. Qt itself is not instrumented; tests/tsan.supp names
# what of it the sanitizer cannot follow, and the window's tests ignore Qt's
# pool threads (tests/tsan/Qtfaeden.cpp). Last, tsan_zaehne: a race planted
# on our memory through QImage::copy must be reported under those rules.
test-tsan: deps
	cmake -S . -B $(BUILD_TSAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRAKTAL_TSAN=ON \
	  -DFRAKTAL_WERROR=$(WERROR)
	cmake --build $(BUILD_TSAN) -j $(JOBS) --target render_tests stapel_tests fenster_tests \
	  farbe_tests tsan_wettlauf
	cd $(BUILD_TSAN) && \
	  export TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp halt_on_error=1" && \
	  ./tests/render/render_tests --gtest_brief=1 && \
	  ./tests/batch/stapel_tests --gtest_brief=1 --gtest_filter=-Programm.*:*/ProgrammFenster.* && \
	  QT_QPA_PLATFORM=offscreen LC_ALL=C ./tests/ui/fenster_tests -silent && \
	  QT_QPA_PLATFORM=offscreen LC_ALL=C ./tests/ui/farbe_tests -silent && \
	  ctest --output-on-failure -R '^tsan_zaehne$$'

# Every C++ source in the repository's clang-format style.
format-check: deps
	git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror

format: deps
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

# The main suite runs last, so that its summary closes the output.
test: format-check test-san test-fuzz test-tsan test-main

bench: deps
	cmake -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release \
	  -DFRAKTAL_TESTS=OFF -DFRAKTAL_BENCH=ON
	cmake --build $(BUILD_BENCH) -j $(JOBS)
	./$(BUILD_BENCH)/bench/fraktal_bench
	./$(BUILD_BENCH)/bench/tief_bench
	./bench/posterspeicher ./$(BUILD_BENCH)/bench/fraktal_stapel
	./bench/referenzspeicher ./$(BUILD_BENCH)/bench/fraktal_stapel
	QT_QPA_PLATFORM=offscreen ./$(BUILD_BENCH)/bench/live_bench

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ) $(BUILD_BENCH) $(BUILD_TSAN)
