import { plural } from "../../kit";
import type { Event } from "../../core/records/events";
import { goingAnswers, GOING_WORDS, seatedUserIds } from "../model";
import { RollingNumber } from "./RollingNumber";

/** The seats text of an event with its count rolling: "{seated} из {cap}" or "идут {n}". */
export function SeatsCount({ e }: { e: Event }) {
  if (e.cap > 0)
    return (
      <>
        <RollingNumber value={seatedUserIds(e).length} /> из {e.cap}
      </>
    );
  const going = goingAnswers(e).length;
  return (
    <>
      {plural(going, GOING_WORDS)} <RollingNumber value={going} />
    </>
  );
}
