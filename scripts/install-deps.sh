#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Idempotent: asks apt only for what is missing, so a second run is quick.
#   scripts/install-deps.sh [thread-checker]   (the second also installs the thread checker's
#   compiler, asked only by scripts/tsan.sh)
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config git
    mold # links the test programs far faster than the system linker
    qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
    libsqlite3-dev sqlite3 zlib1g-dev libbz2-dev bzip2 gzip libssl-dev
    libicu-dev libidn2-dev libzip-dev
    libcurl4-openssl-dev openssl python3
    fonts-dejavu-core fonts-liberation2
    publicsuffix # the engine's public-suffix list reads its effective_tld_names.dat
    xvfb xauth libxcb1-dev
    xdotool # types into the running program in its browsing tests
    libnss3-tools # certutil and pk12util: the client certificate test's NSS database
    libgtest-dev libgmock-dev libbenchmark-dev
    dovecot-imapd dovecot-pop3d # IMAP and POP3 server of the mail client tests
    curl # the reference client of the IMAP benches
    isync # mbsync, the reference client of the IMAP sync bench
    inn2 # NNTP server of the news client tests
    ngircd # IRC server of the chat client tests
    python3-aiosmtpd # SMTP sink of the mail sending tests; its Sphinx manual (Read the Docs theme) gives real pages of the layout's reference-page test
    qt6-webengine-dev            # the Chromium runtime (src/platform/cef)
    libqt6webenginecore6-bin     # its helper process, resources and locales
    qt6-webchannel-dev # page scripts report to the tabs through a web channel
    qt6-declarative-dev # the tests run the tabs' page scripts in a script engine
    vsftpd # FTP server of the FTP client tests
    inetutils-telnetd # Telnet server of the Telnet tab tests (started per connection by the test peer)
    perl # makes the vsftpd test user database (DB_File)
    python3-pyftpdlib # second FTP server of the FTP tests: MLSD, implicit TLS, slow transfers
    dnsmasq-base # DNS server of the DNS client tests: a test zone on loopback
    adwaita-icon-theme # the default icon set is made from its PNG icons
    libgmime-3.0-dev # the mail stores keep messages as GMime messages (src/storage/messages)
    libpython3.11-testsuite # real e-mail messages nobody here wrote, for the message object's round-trip test
    libgumbo-dev # the reference HTML parser of the parser bench (bench/ParserBench.cpp)
    liblitehtml-dev # the reference CSS declaration reader of bench/CSSDeclarationsBench.cpp
    python3-doc # the Python library reference: a large real page nobody here wrote, for the layout and text benches and the own engine's screenshots
    git-doc # the git manual pages in HTML: real pages of the layout's reference-page test
    sqlite3-doc # the SQLite documentation in HTML: real pages of the layout's reference-page test
    debian-reference-en bash-doc # Debian's reference and the bash manual in HTML: more real pages of the layout's reference-page test
    bzip2-doc libtasn1-doc diffutils-doc # the bzip2, libtasn1 and GNU diff manuals in HTML: more real pages of the same test
    vim-doc postgresql-doc-15 ffmpeg-doc # vim's help, PostgreSQL's DocBook manual and FFmpeg's texinfo manual in HTML: real pages of other generators for the same test
    falkon # the reference of the cold start benchmark (bench/ColdStartBench.cpp), and the other browser that imports a bookmarks HTML export (tests/app/FalkonBookmarkImportProgramTest.cpp)
    tor # the Tor controller starts its own tor; its tests start one on loopback with no network
    libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav gstreamer1.0-tools gstreamer1.0-x # the media player plays through GStreamer (video drawn by ximagesink); the tests make their media with gst-launch-1.0
    libfftw3-dev # the reference transform of the FFT bench (bench/FastFourierBench.cpp)
    desktop-file-utils # the install test checks the desktop entry with desktop-file-validate
    imagemagick # makes the image fixtures of the engine tests (tests/fixtures/images)
    qt6-image-formats-plugins # WebP and the other image formats pages may show
    qt6-svg-dev # the own engine draws a page's SVG images (src/core/images/SVGDecoder.cpp)
    xdg-utils # xdg-settings and xdg-mime make Corvalune the default browser and mail program
    unrtf # the engine's text tests read the RTF of text runs back
    python3-fonttools # makes tests/fixtures/fonts/FakeFont.ttf, the fixed-metric font of the layout oracle
    poppler-utils # the print tests read the printed PDF back with pdftotext
    gworkspace-common # its help pages are real RTF files nobody here wrote, for the RTF converter's text test
    librtf-writer-perl # ships an example RTF file nobody here wrote, for the same test
    xz-utils # unpacks the RTF bench's LibreOffice file (bench/data/libreoffice-5mb.rtf.xz)
    libhunspell-dev hunspell hunspell-en-us hunspell-fr hunspell-es # the composer's spell checker, its dictionaries and the bench's reference
)
if [[ ${1:-} == thread-checker ]]; then
    # clang 16 compiles the C++ library's ranges (clang 14 does not); its runtime is the checker's,
    # and llvm's symbolizer gives the files and lines of its reports.
    packages+=(clang-16 libclang-rt-16-dev llvm)
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
# Without an init system a postinst would start the packaged servers (dovecot, inn2) on their
# standard ports; the tests start their own.
if [[ ! -e /usr/sbin/policy-rc.d && $(id -u) -eq 0 ]]; then
    printf '#!/bin/sh\nexit 101\n' > /usr/sbin/policy-rc.d
    chmod 755 /usr/sbin/policy-rc.d
fi
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
# sudo drops the caller's environment, so the front end is set inside the command it runs.
if ! "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    # inn2's set-up fails when the host name has no domain; give its configuration one and finish.
    "${sudo_cmd[@]}" sed -i 's/^#* *domain:.*/domain:                      localdomain/' /etc/news/inn.conf
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive dpkg --configure -a
fi
