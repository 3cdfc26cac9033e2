import { Icon } from "../../kit";
import type { Community } from "../records/communities";
import type { Me } from "../records/users";
import { CommunityMark } from "../login/CommunityMark";

interface SignedInStandInProps {
  me: Me;
  communities: Community[];
  profileHandle: string | null;
  onLogout: () => void;
}

// What the signed-in page shows until the workspace arrives: who is signed in, their
// communities and the way out.
export function SignedInStandIn({
  me,
  communities,
  profileHandle,
  onLogout,
}: SignedInStandInProps) {
  return (
    <main className="join">
      <section className="join-card signed-in" aria-labelledby="signed-in-name">
        <p className="hint">Вы вошли как</p>
        <h1 id="signed-in-name" className="auth-title display-title">
          {me.display_name}
        </h1>
        <p className="hint signed-in-who">
          {me.is_guest
            ? "Гость"
            : (me.email ?? (me.handle ? `@${me.handle}` : ""))}
        </p>
        {communities.length > 0 && (
          <ul className="signed-in-communities" aria-label="Сообщества">
            {communities.map((community) => (
              <li key={community.id}>
                <CommunityMark name={community.name} />
                {community.name}
              </li>
            ))}
          </ul>
        )}
        {profileHandle && (
          <p className="hint">
            Профиль @{profileHandle} откроется в рабочем пространстве.
          </p>
        )}
        <button
          type="button"
          className="button button-with-icon"
          onClick={onLogout}
        >
          <Icon name="logOut" size={16} />
          Выйти
        </button>
      </section>
    </main>
  );
}
