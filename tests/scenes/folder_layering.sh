#!/bin/sh
# The folders of scenes/ and what each may include of the others; every folder may include its
# own headers and the kit at the top of scenes/ (the level base, the chapter host, the layers).
# The kinds of level stand side by side and include neither one another nor the level manager:
# they reach the chapter through its host. Below them are the inventory bar and the heads-up
# display, which every kind shows and hides as it is entered and left; the display shares the
# bottom corners with the bar. The manager, above them all, makes no kind itself (the game
# registers them), so it too includes only the bar and the display. The puzzles are levels
# too: anything of scenes/ but the manager.
# Prints each include that breaks a rule and fails when there is one.
cd "${1:-.}" || exit 2
status=0

# rule FILES ALLOWED: ALLOWED is a |-list of the folders of scenes/ the files may include.
rule() {
    found=$(grep -HnE '#include "scenes/[a-z_]+/' $1 | grep -vE "#include \"scenes/($2)/")
    if [ -n "$found" ]; then
        echo "$found"
        status=1
    fi
}

rule "scenes/*.h scenes/*.cpp" "-"
rule "scenes/adventure/*" "adventure|inventory|hud"
rule "scenes/collect/*" "collect|inventory|hud"
rule "scenes/place/*" "place|inventory|hud"
rule "scenes/match/*" "match|inventory|hud"
rule "scenes/box/*" "box|inventory|hud"
rule "scenes/hud/*" "hud|inventory"
rule "scenes/inventory/*" "inventory"
rule "scenes/manager/*" "manager|inventory|hud"
rule "puzzles/*" "adventure|collect|place|match|box|inventory|hud"

# A folder the table does not know would escape it.
for folder in scenes/*/; do
    case "$folder" in
    scenes/adventure/ | scenes/collect/ | scenes/place/ | scenes/match/ | scenes/box/ | \
        scenes/hud/ | scenes/inventory/ | scenes/manager/) ;;
    *)
        echo "$folder: no rule for this folder"
        status=1
        ;;
    esac
done
exit $status
