#!/usr/bin/env node
// Writes the fixture that the fit's test replays: simulated learners of the quiz, each with its
// answers, the training items the reference makes of them, the parameters the reference fits
// and its figures (log loss, RMSE over bins) for the defaults and for the fit.
//
// Usage (installed outside this checkout, e.g. in /tmp/fsrsref:
//   npm install ts-fsrs@5.4.2 @open-spaced-repetition/binding@0.5.0):
//   NODE_PATH=/tmp/fsrsref/node_modules tools/make-fsrsfit-fixture.js > tests/memory/fixtures/fsrsfit-expected.txt
//
// Each learner meets a few hundred items, a handful of new ones a day, in a session on most
// days, answering what is due as the quiz schedules it (ts-fsrs with the quiz's settings, a
// right answer Good, a wrong one Again). Whether an answer is right is drawn from the learner's
// own memory: another FSRS-6 parameter set, its recall at the moment of the answer. Everything
// comes from fixed seeds, so the fixture is the same at every run, but for the last bits of
// RMSE (bins), which the reference sums over its bins in no fixed order.
"use strict";

const { fsrs, createEmptyCard, generatorParameters, Rating, FSRSVersion } = require("ts-fsrs");
const binding = require("@open-spaced-repetition/binding");

if (FSRSVersion !== "v5.4.2 using FSRS-6.0") {
  console.error(`ts-fsrs reports "${FSRSVersion}", not v5.4.2`);
  process.exit(1);
}

const settings = require("./quiz-fsrs-settings.js");
const quizScheduler = fsrs(generatorParameters(settings));
const defaults = generatorParameters(settings).w;

const second = 1000;
const minute = 60 * second;
const day = 24 * 60 * minute;

// The learners: how many answers, how many items, and how their memory differs from the
// defaults (a factor on each parameter, drawn around 1 from the seed).
const learners = [
  { name: "few", answers: 100, items: 40, newPerDay: 8, seed: 11, spread: 0.3 },
  { name: "starting", answers: 220, items: 70, newPerDay: 35, seed: 17, spread: 0.3 },
  { name: "some", answers: 600, items: 120, newPerDay: 10, seed: 23, spread: 0.4 },
  { name: "many", answers: 2000, items: 250, newPerDay: 15, seed: 37, spread: 0.4 },
  { name: "most", answers: 5000, items: 400, newPerDay: 20, seed: 41, spread: 0.5 },
];

const generator = (seed) => () => {
  seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0;
  return seed / 2 ** 32;
};

function memoryScheduler(random, spread) {
  const w = defaults.map((value) => value * (1 + spread * (random() - 0.5)));
  w[20] = Math.min(0.8, Math.max(0.1, w[20]));
  return fsrs(generatorParameters({ ...settings, w }));
}

// The recall of the learner's memory of an item at a time, counted in fractions of days.
function recall(memoryCard, now, decay) {
  const days = Math.max(0, (now - memoryCard.last_review.getTime()) / day);
  const factor = Math.pow(0.9, -1 / decay) - 1;
  return Math.pow(1 + (factor * days) / memoryCard.stability, -decay);
}

function simulate(learner) {
  const random = generator(learner.seed);
  const memory = memoryScheduler(random, learner.spread);
  const decay = memory.parameters.w[20];
  const start = Date.UTC(2026, 0, 5, 0, 0, 0, 0);
  const cards = [];
  const answers = [];
  let introduced = 0;
  for (let date = 0; answers.length < learner.answers; ++date) {
    if (random() < 0.15) continue;
    let now = start + date * day + Math.floor((8 + random() * 12) * 60) * minute;
    let fresh = 0;
    while (answers.length < learner.answers) {
      const due = cards
        .filter((card) => card.quiz.due.getTime() <= now + 15 * minute)
        .sort((a, b) => a.quiz.due - b.quiz.due)[0];
      let card;
      if (due) {
        card = due;
        now = Math.max(now, due.quiz.due.getTime());
      } else if (fresh < learner.newPerDay && introduced < learner.items) {
        card = { index: introduced++, quiz: createEmptyCard(new Date(now)), memory: null };
        cards.push(card);
        ++fresh;
      } else {
        break;
      }
      const known = card.memory ? recall(card.memory, now, decay) : 0.45;
      const rating = random() < known ? Rating.Good : Rating.Again;
      answers.push({ card: card.index, at: now, rating, state: card.quiz.state });
      card.quiz = quizScheduler.next(card.quiz, new Date(now), rating).card;
      card.memory = memory.next(card.memory || createEmptyCard(new Date(now)), new Date(now), rating).card;
      now += Math.floor((6 + random() * 20) * second);
    }
  }
  return answers;
}

// The items as the quiz builds them: for each answer on a later UTC day than its item's
// previous one, the item's answers up to it; ordered by the time of that answer.
function items(answers) {
  const byCard = new Map();
  const placed = [];
  for (const answer of answers) {
    const history = byCard.get(answer.card) || [];
    const previous = history[history.length - 1];
    const days = previous ? Math.max(0, Math.floor(answer.at / day) - Math.floor(previous.at / day)) : 0;
    history.push({ rating: answer.rating, days, at: answer.at });
    byCard.set(answer.card, history);
    if (days > 0) placed.push({ at: answer.at, reviews: history.map(({ rating, days }) => [rating, days]) });
  }
  return placed.sort((a, b) => a.at - b.at).map((item) => item.reviews);
}

// The reference's own items, from the answers as a review log, those on a later day kept.
function referenceItems(answers) {
  const csv = ["card_id,review_time,review_rating,review_state,review_duration"]
    .concat(answers.map((a) => `${a.card},${a.at},${a.rating},${a.state},10000`))
    .join("\n");
  return binding
    .convertCsvToFsrsItems(Buffer.from(csv), 0, "UTC", () => 0)
    .filter((item) => item.current.deltaT > 0)
    .map((item) => item.reviews.map((review) => [review.rating, review.deltaT]));
}

const key = (item) => item.map((review) => review.join(":")).join(" ");

function sameItems(ours, theirs) {
  const a = ours.map(key).sort();
  const b = theirs.map(key).sort();
  return a.length === b.length && a.every((value, index) => value === b[index]);
}

const toBinding = (item) =>
  new binding.FSRSBindingItem(item.map(([rating, days]) => new binding.FSRSBindingReview(rating, days)));

// The reference's figures, or "none" when its outlier filter leaves no item to measure.
function figures(parameters, bound) {
  try {
    const { logLoss, rmseBins } = new binding.FSRSBinding(parameters).evaluate(bound);
    return `${logLoss} ${rmseBins}`;
  } catch (error) {
    if (!String(error.message).includes("NotEnoughData")) throw error;
    return "none";
  }
}

async function main() {
  const lines = [
    `# Simulated learners, the items, fitted parameters and figures of the reference`,
    `# (@open-spaced-repetition/binding 0.5.0, fsrs-rs 6.5; ts-fsrs ${FSRSVersion} schedules).`,
    "# Written by tools/make-fsrsfit-fixture.js. Lines: learner NAME; answer ITEM TIME_MS RATING;",
    "# item RATING:DAYS ... (in order); fitted W0 ... W20; metrics defaults|fitted LOGLOSS RMSE_BINS",
    "# (or none).",
  ];
  for (const learner of learners) {
    const answers = simulate(learner);
    const ours = items(answers);
    if (!sameItems(ours, referenceItems(answers))) {
      console.error(`${learner.name}: the items differ from the reference's`);
      process.exit(1);
    }
    const bound = ours.map(toBinding);
    const fitted = await binding.computeParameters(bound, {
      enableShortTerm: true,
      numRelearningSteps: 1,
      timeout: 1,
    });
    lines.push(`learner ${learner.name}`);
    for (const answer of answers) lines.push(`answer ${answer.card} ${answer.at} ${answer.rating}`);
    for (const item of ours) lines.push(`item ${key(item)}`);
    lines.push(`fitted ${fitted.join(" ")}`);
    for (const [name, parameters] of [["defaults", defaults], ["fitted", fitted]])
      lines.push(`metrics ${name} ${figures(parameters, bound)}`);
  }
  process.stdout.write(lines.join("\n") + "\n");
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
