# Sourced by the build scripts: how many jobs a build and a test run may take at once.
# VELMORA_JOBS sets it (a whole number from 1 up); by default, one per core.
velmora_jobs=${VELMORA_JOBS:-$(nproc)}
if ! [[ $velmora_jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "VELMORA_JOBS must be a whole number of jobs from 1 up, not '$velmora_jobs'" >&2
  exit 2
fi
