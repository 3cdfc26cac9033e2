import { Avatar } from "../../kit";
import type { StagePerson } from "../stage/tileState";

/** At most this many faces stand in a pill; the count says the rest. */
export const PILL_FACES_MAX = 3;

interface Face {
  id: string;
  name: string;
  speaking?: boolean;
}

/** The small overlapping faces of a voice pill, names and pictures from the community. */
export function PillFaces({
  faces,
  people,
}: {
  faces: readonly Face[];
  people: ReadonlyMap<string, StagePerson>;
}) {
  if (faces.length === 0) return null;
  return (
    <span className="vpill-faces">
      {faces.slice(0, PILL_FACES_MAX).map((face) => {
        const person = people.get(face.id);
        return (
          <Avatar
            key={face.id}
            id={face.id}
            name={person?.name ?? face.name}
            url={person?.avatarUrl ?? null}
            pelkin={person?.pelkin ?? null}
            guest={person?.guest ?? false}
            speaking={face.speaking}
          />
        );
      })}
    </span>
  );
}
