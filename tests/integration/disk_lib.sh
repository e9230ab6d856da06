# A small file system made for one test and removed with it: tmpfs of the given size, else an
# ext4 image on a loop device. Where neither may be mounted, the test ends as skipped (status 77)
# with the reason. Source after lib.sh (it uses $work).
#
#   disk_mount SIZE-MB   mounts it at $disk
#   disk_fill FREE-KB    fills it until about FREE-KB stay free; disk_free empties the filler

disk="$work/disk"

disk_unmount() {
  umount "$disk" 2>/dev/null
  [ -n "${disk_image:-}" ] && rm -f "$disk_image"
}

disk_mount() {
  mkdir -p "$disk"
  trap disk_unmount EXIT
  if mount -t tmpfs -o "size=${1}m" qo-test-disk "$disk" 2>"$work/mount.err"; then return 0; fi
  disk_image="$work/disk.img"
  if truncate -s "${1}M" "$disk_image" && mkfs.ext4 -q -F "$disk_image" 2>>"$work/mount.err" &&
     mount -o loop "$disk_image" "$disk" 2>>"$work/mount.err"; then return 0; fi
  echo "SKIP: no small file system can be mounted here (tmpfs and a loop-mounted image were refused:" \
       "$(tr '\n' ' ' <"$work/mount.err")); the full-disk checks need a machine that allows mount"
  exit 77
}

disk_fill() {
  local avail
  avail=$(df --output=avail -B1K "$disk" | tail -n1 | tr -d ' ')
  disk_free
  [ "$avail" -gt "$1" ] && fallocate -l "$(((avail - $1) * 1024))" "$disk/filler"
  return 0
}

disk_free() { rm -f "$disk/filler"; }
