# Sourced by the web build scripts: works around how Debian's emscripten behaves on
# a machine whose node and python are not Debian's own.
# Its JavaScript tools need Debian's node modules (acorn) on the module path.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Debian's cache is frozen (prebuilt system libraries): a cache folder of our own breaks it.
unset EM_CACHE
# (Its HTML minifier fails under a python that is not Debian's: the link step turns it off.)
