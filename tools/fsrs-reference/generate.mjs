// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Writes the memory model's reference fixture: ts-fsrs (the FSRS-6 reference
// scheduler, pinned in package-lock.json) run over a table of answer
// sequences. Run by hand when the table changes; the tests read the output
// and never need Node:
//   cd tools/fsrs-reference && npm ci && node generate.mjs > ../../tests/core/fsrs6-reference.tsv
import { readFileSync } from 'node:fs'
import {
  createEmptyCard,
  default_w,
  FSRSVersion,
  fsrs,
  generatorParameters,
  Rating,
} from 'ts-fsrs'

// The quiz has no learning steps measured in minutes: every answer, the
// first included, gets an interval in days, and answers on the same calendar
// day (a practise run after a run, a second run) take FSRS-6's same-day
// stability (short term on, with empty step lists).
const settings = {
  w: [...default_w],
  request_retention: 0.9,
  maximum_interval: 36500,
  enable_fuzz: false,
  enable_short_term: true,
  learning_steps: [],
  relearning_steps: [],
}
const scheduler = fsrs(generatorParameters(settings))

const minute = 60 * 1000
const hour = 60 * minute
const day = 24 * hour
const start = Date.UTC(2026, 8, 1, 8, 0, 0) // 1 September 2026, 08:00 UTC

// Each step: [time after the sequence's start in ms, 'again' | 'good' | 'recall'].
// 'recall' only asks for the predicted recall at that time.
const sequences = {
  'good-growing': [
    [0, 'good'], [2 * day, 'good'], [7 * day, 'good'], [20 * day, 'good'],
    [55 * day, 'good'], [150 * day, 'good'], [400 * day, 'good'], [401 * day, 'recall'],
  ],
  'again-first': [
    [0, 'again'], [1 * day, 'again'], [2 * day, 'good'], [4 * day, 'good'],
    [10 * day, 'again'], [11 * day, 'good'], [30 * day, 'good'],
  ],
  'same-day-repeats': [
    [0, 'good'], [2 * minute, 'good'], [5 * minute, 'good'], [1 * hour, 'again'],
    [1 * hour + 3 * minute, 'good'], [3 * hour, 'good'], [1 * day, 'good'], [1 * day + 10 * minute, 'again'],
    [1 * day + 12 * minute, 'again'], [1 * day + 14 * minute, 'good'],
  ],
  // A run with a miss, then practise runs right after it until it is right,
  // on three days.
  'practise-bursts': [
    [0, 'again'], [4 * minute, 'again'], [6 * minute, 'good'], [8 * minute, 'good'],
    [3 * day, 'again'], [3 * day + 5 * minute, 'good'],
    [9 * day, 'good'], [9 * day + 3 * minute, 'good'], [9 * day + 6 * minute, 'good'],
  ],
  'long-gaps': [
    [0, 'good'], [1 * day, 'good'], [400 * day, 'again'], [401 * day, 'good'],
    [3 * 365 * day, 'good'], [3 * 365 * day + 1 * hour, 'recall'], [25 * 365 * day, 'again'],
    [25 * 365 * day + 2 * day, 'good'],
  ],
  // 23:50 and 00:10 UTC are one calendar day apart but not one whole day.
  'midnight': [
    [15 * hour + 50 * minute, 'good'], [16 * hour + 10 * minute, 'good'], [1 * day + 16 * hour, 'recall'],
    [1 * day + 15 * hour + 55 * minute, 'again'], [2 * day + 16 * hour + 5 * minute, 'good'],
    [2 * day + 16 * hour + 6 * minute, 'recall'], [3 * day + 16 * hour + 4 * minute, 'recall'],
  ],
  'again-many': Array.from({ length: 14 }, (_, i) => [i * day, 'again']).concat([[20 * day, 'good']]),
  'good-many-same-day': Array.from({ length: 12 }, (_, i) => [i * minute, 'good']).concat([
    [2 * day, 'good'], [2 * day + 1 * minute, 'again'],
  ]),
  // Predicted recall around the day it falls below 90 %.
  'falls-due': [
    [0, 'good'], [1 * day, 'recall'], [2 * day, 'recall'], [2 * day + 23 * hour, 'recall'],
    [3 * day, 'recall'], [4 * day, 'recall'], [4 * day, 'good'], [10 * day, 'recall'],
    [15 * day, 'recall'], [16 * day, 'recall'], [17 * day, 'recall'], [18 * day, 'recall'],
    [19 * day, 'recall'], [20 * day, 'recall'], [40 * day, 'recall'], [400 * day, 'recall'],
  ],
}

// Sequences drawn by a fixed generator (Park and Miller's), so that the
// fixture is the same on every run: gaps from a minute to half a year.
let lcg = 20260901
const next = () => (lcg = (lcg * 48271) % 2147483647) / 2147483647
const gaps = [minute, 3 * minute, 40 * minute, 5 * hour, day, 2 * day, 4 * day, 9 * day, 23 * day, 70 * day, 180 * day]
for (let s = 0; s < 6; ++s) {
  let time = Math.floor(next() * 12 * hour)
  const steps = []
  for (let i = 0; i < 40; ++i) {
    steps.push([time, next() < 0.3 ? 'again' : 'good'])
    time += gaps[Math.floor(next() * gaps.length)] + Math.floor(next() * hour)
  }
  sequences[`drawn-${s + 1}`] = steps
}

const lock = JSON.parse(readFileSync(new URL('./package-lock.json', import.meta.url)))
const version = lock.packages['node_modules/ts-fsrs'].version

const lines = [
  '# SPDX-FileCopyrightText: 2026 Sorvita developers',
  '# SPDX-License-Identifier: GPL-3.0-or-later',
  `# FSRS-6 reference values from ts-fsrs ${version} (${FSRSVersion}), written by tools/fsrs-reference:`,
  '#   cd tools/fsrs-reference && npm ci && node generate.mjs > ../../tests/core/fsrs6-reference.tsv',
  `# Node ${process.version}. Settings: request_retention 0.9, maximum_interval 36500, enable_fuzz false,`,
  '# enable_short_term true, learning_steps [], relearning_steps []; the card starts empty (createEmptyCard).',
  '# at: ms since 1970 UTC. recall: get_retrievability just before the answer (or at a "recall" row),',
  '# then stability, difficulty and scheduled_days after the answer.',
  `w\t${settings.w.join('\t')}`,
  'sequence\tat\tevent\trecall\tstability\tdifficulty\tinterval',
]
for (const [name, steps] of Object.entries(sequences)) {
  let card = createEmptyCard(new Date(start))
  for (const [offset, event] of steps) {
    const at = new Date(start + offset)
    const recall = scheduler.get_retrievability(card, at, false)
    if (event === 'recall') {
      lines.push([name, at.getTime(), event, recall, '-', '-', '-'].join('\t'))
      continue
    }
    card = scheduler.next(card, at, event === 'again' ? Rating.Again : Rating.Good).card
    lines.push(
      [name, at.getTime(), event, recall, card.stability, card.difficulty, card.scheduled_days].join('\t')
    )
  }
}
process.stdout.write(lines.join('\n') + '\n')
