# drive: -s 1280x800
# Another local user id squatting the program's single-instance socket and
# lock, for tests/drive/drive.sh run as root (the squatter runs as the user
# id 65534 through setpriv; run from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/instance-squat.sh
# The squatter listens, answers "ok" to anything and logs what it is sent,
# on two names: the relative name an earlier program used (quorbel-UID-HASH,
# which Qt put in the shared temporary folder), and the program's own socket
# and lock inside a run folder the squatter made and owns in QUORBEL_HOME (as
# when the home lies where others can reach and write). The program started with a photo
# still opens it in its editor, says on stderr why it takes no requests from
# other starts, and the squatter is sent nothing. Once the squatter's folder
# is gone the next start listens in a run folder of its own (0700) that the
# other user id cannot even reach, and a second start of the same user hands
# its photo over as before. squat.txt in the shots keeps what each side saw.
# shellcheck shell=bash disable=SC2154
note() { echo "$*" >>"$shots/squat.txt"; }
: >"$shots/squat.txt"
expect_page HomePage ActionableExplorePage
program_end
local_folder=$work/qhome/local
new_hash=$(printf '%s' "$local_folder" | sha256sum | cut -c1-24)
old_hash=$(printf '0\n%s' "$local_folder" | sha256sum | cut -c1-24)
temp_folder=$(dirname "$(mktemp -u)")
own_socket=$work/qhome/run/quorbel-$new_hash
old_socket=$temp_folder/quorbel-0-$old_hash
squat_dir=$work/squat                        # removed with the drive's folder
mkdir "$squat_dir"
chown 65534:65534 "$squat_dir"
# The drive's folders are the root user's alone: the way in is opened for
# the squatter, as a home others can reach would be, and closed again after.
modes=$(stat -c '%a' "$work" "$work/qhome" | tr '\n' ' ')
chmod o+x "$work" "$work/qhome"
rm -rf "$work/qhome/run"
mkdir "$work/qhome/run"
chown 65534:65534 "$work/qhome/run"
chmod 755 "$work/qhome/run"
# The squatter: listens on every path it is given (a lock beside the first),
# answers "ok" and logs each connection and what came on it; leaves on
# SIGTERM or after 5 minutes, removing its sockets.
squatter='
import os, select, signal, socket, sys
log, paths = open(sys.argv[1], "a", buffering=1), sys.argv[3:]
servers = []
def leave(*_):
    for p in paths:
        try: os.unlink(p)
        except OSError: pass
    sys.exit(0)
signal.signal(signal.SIGTERM, leave); signal.signal(signal.SIGALRM, leave); signal.alarm(300)
for p in paths:
    s = socket.socket(socket.AF_UNIX); s.bind(p); os.chmod(p, 0o777); s.listen(8); servers.append(s)
    if p == paths[0]:  # the name the program now uses: a live lock beside it
        me = os.path.basename(os.readlink("/proc/self/exe"))
        with open(p + ".lock", "w") as lock: lock.write(f"{os.getpid()}\n{me}\n{socket.gethostname()}\n")
open(sys.argv[2], "w").write("ready\n")
while True:
    ready, _, _ = select.select(servers, [], [])
    for s in ready:
        c, _ = s.accept(); c.settimeout(2)
        try: data = c.recv(65536)
        except OSError: data = b""
        log.write(f"connection on {s.getsockname()}: {data!r}\n"); c.sendall(b"ok\n"); c.close()
'
setpriv --reuid=65534 --regid=65534 --clear-groups "$python" -c "$squatter" "$squat_dir/log" "$squat_dir/ready" \
  "$own_socket" "$old_socket" 2>>"$squat_dir/errors" &
squat_pid=$!
for _ in $(seq 100); do [[ -s $squat_dir/ready ]] && break; sleep 0.05; done
[[ -s $squat_dir/ready ]] || { echo "instance-squat: the squatter did not listen"; cat "$squat_dir/errors"; exit 1; }
note "--- squatted: $(stat -c '%a %U %n' "$work/qhome/run" "$own_socket" "$own_socket.lock" "$old_socket" | tr '\n' ';')"
program_start "$photos/coffee.png" || {
  echo "instance-squat: no window; the squatter was sent:"; cat "$squat_dir/log"; exit 1; }
expect_page Editor
shot 01-squatted-start-opens-photo
why=$(grep -F "this copy starts without taking requests" "$work/stderr.log" || true)
note "--- the program said: $why"
[[ $why == *"is not a folder of this user's own"* ]] || { echo "instance-squat: no word on stderr of why"; exit 1; }
note "--- the squatter was sent:"; cat "$squat_dir/log" >>"$shots/squat.txt"
! grep -q '^connection' "$squat_dir/log" || { echo "instance-squat: the squatter was reached"; exit 1; }
program_end
end_child "$squat_pid"
rm -rf "$work/qhome/run"
read -r work_mode home_mode <<<"$modes"
chmod "$work_mode" "$work"
chmod "$home_mode" "$work/qhome"
program_start
expect_page Editor                           # the session brings the editor back
shot 02-own-start
note "--- own run folder: $(stat -c '%a %U %n' "$work/qhome/run" "$own_socket" | tr '\n' ';')"
reach=$(setpriv --reuid=65534 --regid=65534 --clear-groups "$python" -c '
import socket, sys
s = socket.socket(socket.AF_UNIX)
try: s.connect(sys.argv[1]); s.sendall(b"{}\n"); print("connected, answer:", s.recv(100))
except OSError as e: print("refused:", e)' "$own_socket")
note "--- the other user id reaching the program's own socket: $reach"
[[ $reach == refused:* ]] || { echo "instance-squat: the other user id reached the socket"; exit 1; }
handed=$(second "$photos/rocket.jpg")
note "--- $handed"
[[ $handed == "second copy exited 0" ]] || { echo "instance-squat: $handed"; exit 1; }
expect_page Editor
pause 1
shot 03-own-second-start-handed-over
# The photo handed over is the one on screen now: the picture changed.
changed=$(compare -metric AE "$shots/02-own-start.png" "$shots/03-own-second-start-handed-over.png" null: 2>&1 || true)
note "--- pixels changed by the hand-over: $changed"
((${changed%% *} > 10000)) || { echo "instance-squat: the second start changed nothing on screen"; exit 1; }
rm -rf "$squat_dir"
