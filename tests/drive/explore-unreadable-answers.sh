# drive: -W -s 1280x800 -f fake+--log-requests,--fail,/=null
# Explore when every answer of the service is one the program cannot read,
# for tests/drive/drive.sh at a 1280x800 screen, against the community fake
# (run from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/explore-unreadable-answers.sh
# The fake answers every request with null first; then, started again on its
# port, with JSON nested 200,000 arrays deep, 100,000 objects deep, a broken
# PNG and a PNG whose header says 30000 x 30000. Each time Explore says the
# service sent an answer that could not be read, with Retry, and Retry asks
# again; last the fake comes back healthy and Retry brings the sections.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
expect error_answer_unreadable --role label --in ActionableExplorePage
expect gen_retry --in ActionableExplorePage
shot 01-null
n=2
for kind in deep-arrays deep-objects corrupt-picture huge-picture; do
  fake_stop
  fake_start --log-requests --fail "/=$kind"
  asked=$(grep -c ' GET /cards.json' "$work/fake.log" || true)
  press gen_retry --in ActionableExplorePage
  for _ in $(seq 100); do
    (($(grep -c ' GET /cards.json' "$work/fake.log") > asked)) && break
    sleep 0.1
  done
  (($(grep -c ' GET /cards.json' "$work/fake.log") > asked))   # Retry asked again
  expect error_answer_unreadable --role label --in ActionableExplorePage
  expect gen_retry --in ActionableExplorePage
  shot "0$n-$kind"
  n=$((n + 1))
done
fake_stop
fake_start --log-requests
press gen_retry --in ActionableExplorePage
expect_gone error_answer_unreadable --role label --in ActionableExplorePage
expect "=explore photo 0" --role "list item" --in ActionableExplorePage   # the first photo, under the header
shot 06-healthy
