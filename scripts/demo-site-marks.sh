# Sourced by the scripts that lay out and remove the demo sites. A site
# being laid out holds a mark until it is whole, so that the next run
# knows a site a stopped run left half made (even one without its
# BIN/TZ_HF.ini yet) for its own and lays it out again, where it leaves a
# folder that holds anything else alone.

readonly unfinished_site_mark=.demo-layout-unfinished

# Makes the site's folder if need be and marks it as being laid out.
begin_site() {
  mkdir -p "$1"
  : >"$1/$unfinished_site_mark"
}

# The site is whole.
end_site() {
  rm -f "$1/$unfinished_site_mark"
}

# Whether the folder is a demo site, whole or left half made.
is_demo_site() {
  [ -f "$1/BIN/TZ_HF.ini" ] || [ -e "$1/$unfinished_site_mark" ]
}

# Removes a site; the mark goes last, so that a removal stopped halfway
# leaves a folder the next run still knows for its own.
remove_site() {
  if [ -L "$1" ] || [ ! -e "$1" ]; then
    rm -f -- "$1"
    return 0
  fi
  : >"$1/$unfinished_site_mark"
  find "$1" -mindepth 1 -maxdepth 1 ! -name "$unfinished_site_mark" -exec rm -rf -- {} +
  rm -rf -- "$1"
}
