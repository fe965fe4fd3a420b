#!/usr/bin/env bash
# Follows docs/howto.md, "Add a sound", on a copy of the data: a "reload_snap" recipe in a file
# of its own under sounds/, played by the reload cue. Checks that the data check accepts the recipe and
# the cue that names it, refuses a cue that misspells it (suggesting the name), and refuses a
# recipe with a wave it does not know.
#   add_sound.sh SHARDKEEP_EXECUTABLE DATA_FOLDER WORK_FOLDER
set -euo pipefail
shardkeep=$1
source "$(dirname "$0")/howto_common.sh"
copy_data "$2" "$3"

# Step 1: the recipe.
cat >"$data/sounds/snap.json" <<'RECIPE'
// A crisp reload: a rising square snap over a soft thump.
{
  "sounds": {
    "reload_snap": {
      "volume": 0.6,
      "tones": [
        { "wave": "square", "duty": 0.25, "frequency": 330, "endFrequency": 880, "length": 0.08, "envelope": [0.002, 0.05, 0.3, 0.05], "gain": 0.25, "lowpass": 4000 },
        { "wave": "sine", "frequency": 120, "endFrequency": 60, "length": 0.06, "envelope": [0.001, 0.04, 0.2, 0.04], "gain": 0.35 }
      ]
    }
  }
}
RECIPE

# Step 2: a cue that plays it — the reload's, heard each time the clip refills.
music="$data/templates/ui/Music.json"
grep -Fq '"sound": "reload"' "$music" || fail "the reload cue is no longer in $music"
sed -i 's/"sound": "reload"/"sound": "reload_snap"/' "$music"

# Step 3: the check, and the mistakes it catches.
expect_check_passes
sed -i 's/"sound": "reload_snap"/"sound": "reload_snp"/' "$music"
expect_check_refuses 'templates/ui/Music.json:[0-9]+: .*AudioCue.sound: no sound recipe named "reload_snp". did you mean "reload_snap"\?'
sed -i 's/"sound": "reload_snp"/"sound": "reload_snap"/' "$music"
sed -i 's/"wave": "square"/"wave": "sqare"/' "$data/sounds/snap.json"
expect_check_refuses "sounds/snap.json:[0-9]+: sound 'reload_snap': unknown wave 'sqare'"
echo "the reload_snap recipe and its cue pass the check; a misspelt cue and a wrong wave are refused"
