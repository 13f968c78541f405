#!/usr/bin/env node
// Writes the table that the scheduler's test replays: sequences of answers with their times,
// and the card that the reference scheduler ts-fsrs 5.4.2 makes of each answer.
//
// Usage (ts-fsrs installed outside this checkout, e.g. npm install ts-fsrs@5.4.2 in /tmp/fsrs):
//   NODE_PATH=/tmp/fsrs/node_modules tools/make-fsrs-table.js > tests/memory/fixtures/fsrs-expected.tsv
// or, for a learner's fitted parameters W0 ... W20 (the table then names them):
//   NODE_PATH=/tmp/fsrs/node_modules tools/make-fsrs-table.js W0 ... W20 \
//     > tests/memory/fixtures/fsrs-fitted-expected.tsv
//
// The scheduler is set up as the quiz uses it: the 21 default parameters (or those given),
// desired retention 0.9, no fuzz, learning steps 1 and 10 minutes, relearning step 10 minutes,
// maximum interval 36500 days. Every sequence starts from a new card; the random ones come from
// a fixed seed, so the table is the same at every run.
"use strict";

const {
  fsrs,
  createEmptyCard,
  generatorParameters,
  Rating,
  FSRSVersion,
} = require("ts-fsrs");

const expectedVersion = "v5.4.2 using FSRS-6.0";
if (FSRSVersion !== expectedVersion) {
  console.error(`ts-fsrs reports "${FSRSVersion}", not "${expectedVersion}"`);
  process.exit(1);
}

const settings = require("./quiz-fsrs-settings.js");
const given = process.argv.slice(2).map(Number);
if (given.length > 0 && (given.length !== 21 || given.some((value) => !Number.isFinite(value)))) {
  console.error("make-fsrs-table.js: give no parameters or all 21 of them, as numbers");
  process.exit(2);
}
const scheduler = fsrs(generatorParameters(given.length > 0 ? { ...settings, w: given } : settings));
if (given.some((value, index) => scheduler.parameters.w[index] !== value)) {
  console.error("make-fsrs-table.js: ts-fsrs changed the parameters given");
  process.exit(1);
}

const minute = 60 * 1000;
const hour = 60 * minute;
const day = 24 * hour;
const year = 365 * day;

// An answer: its rating and when it is given, either after a fixed time since the previous
// answer ({after}) or once the card is due, plus an extra time ({atDue, plus}).
const at = (rating, after) => ({ rating, after });
const atDue = (rating, plus = 0) => ({ rating, atDue: true, plus });
const repeat = (count, answer) => Array.from({ length: count }, () => answer);

const { Again, Hard, Good, Easy } = Rating;
const start = Date.UTC(2026, 2, 14, 9, 26, 53, 589);

const sequences = [
  ["good-at-due", start, [at(Good, 0), ...repeat(9, atDue(Good))]],
  [
    "same-day-repeats",
    start,
    [at(Good, 0), at(Good, 30 * 1000), at(Good, 2 * minute), at(Again, 5 * minute),
     at(Good, minute), at(Good, 3 * hour), at(Good, 4 * hour)],
  ],
  [
    "lapses",
    start,
    [at(Good, 0), atDue(Good), atDue(Good), atDue(Good), atDue(Again), atDue(Good),
     atDue(Good), atDue(Again), atDue(Again), atDue(Good), atDue(Good), atDue(Again, 2 * day),
     atDue(Good, 3 * hour)],
  ],
  ["wrong-many-times", start, [...repeat(40, atDue(Again)), ...repeat(6, atDue(Good))]],
  [
    "wrong-many-times-after-review",
    start,
    [at(Good, 0), atDue(Good), atDue(Good), ...repeat(25, atDue(Again, 7 * day)),
     ...repeat(4, atDue(Good))],
  ],
  [
    "long-gaps",
    start,
    [at(Good, 0), at(Good, 20 * minute), at(Good, 3 * year), at(Again, 10 * year),
     at(Good, 11 * minute), at(Good, 40 * year), at(Good, 80 * year)],
  ],
  ["maximum-interval", start, repeat(14, atDue(Good))],
  [
    "early-and-late",
    start,
    [at(Good, 0), atDue(Good), atDue(Good), at(Good, hour), at(Good, day), atDue(Good, 60 * day),
     atDue(Good, -2 * day), at(Again, 0)],
  ],
  [
    "learning-across-days",
    start,
    [at(Again, 0), at(Good, 2 * day), at(Again, 5 * day), at(Good, 30 * day), at(Good, 9 * minute)],
  ],
  // Elapsed days are whole UTC calendar days: two minutes around midnight are one day.
  [
    "around-midnight",
    Date.UTC(2026, 5, 30, 23, 58, 0, 1),
    [at(Good, 0), at(Good, 10 * minute), atDue(Good), at(Good, 2 * minute), at(Again, 23 * hour),
     at(Good, 2 * hour)],
  ],
  [
    "every-rating",
    start,
    [at(Hard, 0), at(Easy, 6 * minute), atDue(Hard), atDue(Easy), atDue(Again), at(Hard, 15 * minute),
     atDue(Hard), at(Easy, 0), atDue(Easy), at(Again, 3 * day), at(Easy, minute)],
  ],
];

// A fixed 32-bit generator, so that the random sequences are the same at every run.
let seed = 20260314;
const random = () => {
  seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0;
  return seed / 2 ** 32;
};
const gaps = [0, 30 * 1000, minute, 10 * minute, hour, 11 * hour, day, 3 * day, 30 * day, year];
for (let index = 1; index <= 40; ++index) {
  const answers = [];
  const length = 5 + Math.floor(random() * 26);
  for (let answer = 0; answer < length; ++answer) {
    const rating = random() < 0.3 ? Again : Good;
    if (random() < 0.5) {
      answers.push(atDue(rating, Math.floor((random() - 0.3) * 3 * day)));
    } else {
      const gap = gaps[Math.floor(random() * gaps.length)];
      answers.push(at(rating, Math.floor(gap * (0.5 + random()))));
    }
  }
  const first = start + Math.floor(random() * 400 * day);
  sequences.push([`random-${String(index).padStart(2, "0")}`, first, answers]);
}

const decimals = (value) => value.toFixed(8);
const header = [
  "sequence", "answered_at", "rating", "state", "step", "stability", "difficulty", "due",
  "last_review", "reps", "lapses", "retrievability_at", "retrievability",
];
const lines = [
  `# The cards ts-fsrs (${FSRSVersion}) makes of each answer; written by tools/make-fsrs-table.js.`,
  "# Times in milliseconds since 1970 UTC. The retrievability is the card's, after the answer,",
  "# at the time in the column before it (the next answer's, or 30 days after the last one).",
  ...(given.length > 0 ? [`# parameters: ${given.join(" ")}`] : []),
  header.join("\t"),
];
for (const [name, first, answers] of sequences) {
  let card = createEmptyCard(new Date(first));
  let previous = first;
  const times = [];
  const cards = [];
  for (const answer of answers) {
    const time = answer.atDue
      ? Math.max(previous, card.due.getTime() + answer.plus)
      : previous + answer.after;
    card = scheduler.next(card, new Date(time), answer.rating).card;
    times.push(time);
    cards.push([answer.rating, card]);
    previous = time;
  }
  cards.forEach(([rating, after], index) => {
    const later = index + 1 < times.length ? times[index + 1] : times[index] + 30 * day;
    lines.push(
      [
        name, times[index], rating, after.state, after.learning_steps, decimals(after.stability),
        decimals(after.difficulty), after.due.getTime(), after.last_review.getTime(), after.reps,
        after.lapses, later, decimals(scheduler.get_retrievability(after, new Date(later), false)),
      ].join("\t")
    );
  });
}
process.stdout.write(lines.join("\n") + "\n");
