#!/bin/sh
# Runs a test on the core ctest allotted it. scripts/ctest-on-cores.sh gives ctest the cores this run
# may use as resources, and each test asks for one (RESOURCE_GROUPS "cores:1"); ctest then names the
# core in CTEST_RESOURCE_GROUP_0_CORES ("id:3,slots:1"). Without it (a plain `ctest`) the test runs
# wherever the system puts it.
if [ -n "${CTEST_RESOURCE_GROUP_0_CORES:-}" ]; then
  core=${CTEST_RESOURCE_GROUP_0_CORES#id:}
  exec taskset -c "${core%%,*}" "$@"
fi
exec "$@"
