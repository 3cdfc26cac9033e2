import { randomBytes, scryptSync, timingSafeEqual } from "node:crypto";

// A low cost factor: this is a fixture, but it still never keeps a password as text.
const COST = { N: 1024, r: 8, p: 1 };

/** @param {string} password */
export function hashPassword(password) {
  const salt = randomBytes(16);
  return { salt, hash: scryptSync(password, salt, 32, COST) };
}

/** @param {{salt: Buffer, hash: Buffer}} stored @param {string} password */
export function passwordMatches(stored, password) {
  return timingSafeEqual(
    stored.hash,
    scryptSync(password, stored.salt, 32, COST),
  );
}
