import { useState } from "react";
import {
  ConfirmDialog,
  Dialog,
  Icon,
  MenuButton,
  toast,
  type MenuItem,
} from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { ROLE_PRESETS, type RolePreset } from "../../core/permissions";
import type { Member, Role } from "../../core/records/communities";
import { failureText } from "../failureText";
import { RoleEditor } from "./RoleEditor";
import { RoleList } from "./RoleList";
import { movedBy, sameOrder } from "./roleOrder";
import { peopleText, rolesView, type RolesDetail } from "./rolesView";

interface RolesDialogProps {
  api: ApiClient;
  detail: RolesDetail;
  me: Member | null;
  onClose: () => void;
}

const failed = (fallback: string) => (error: unknown) =>
  toast(failureText(error, fallback), { kind: "error" });

export function RolesDialog({ api, detail, me, onClose }: RolesDialogProps) {
  const view = rolesView(detail, me);
  const { roles } = detail;
  const communityId = detail.community.id;
  const [chosenId, setChosenId] = useState<string | null>(
    () => (view.assignable[0] ?? roles[0])?.id ?? null,
  );
  const [deleting, setDeleting] = useState<Role | null>(null);
  // A role that disappeared gives way to the first one.
  const selected = roles.find((r) => r.id === chosenId) ?? roles[0] ?? null;

  if (roles.length === 0)
    return (
      <Dialog title="Роли" onClose={onClose}>
        <p className="dialog-body hint">
          Сервер ещё не умеет роли. Обновите его до последней версии.
        </p>
      </Dialog>
    );

  const order = (ids: string[]) => {
    if (
      sameOrder(
        ids,
        view.assignable.map((r) => r.id),
      )
    )
      return;
    api.orderRoles(communityId, ids).catch(failed("Не получилось переставить"));
  };
  const create = (preset: RolePreset) =>
    api
      .createRole(communityId, {
        name: preset.name,
        color: preset.color,
        permissions: preset.permissions & view.perms,
        hoist: preset.hoist,
      })
      .then(
        (role) => setChosenId(role.id),
        failed("Не получилось создать роль"),
      );
  const presets: MenuItem[] = [
    { type: "label", label: "Создать как…" },
    ...ROLE_PRESETS.map((preset) => ({
      label: preset.name,
      onSelect: () => void create(preset),
    })),
  ];

  return (
    <Dialog title="Роли" size="xl" onClose={onClose}>
      <div className="dialog-body roles-dialog">
        <div className="roles-column">
          <div className="roles-head">
            <span className="field-label">Кто выше, тот старше</span>
            {view.canCreate && (
              <MenuButton
                items={presets}
                label="Новая роль"
                className="roles-add"
                align="start"
              >
                <Icon name="plus" size={14} /> Роль
              </MenuButton>
            )}
          </div>
          <RoleList
            roles={roles}
            view={view}
            selectedId={selected?.id ?? null}
            onSelect={setChosenId}
            onOrder={order}
          />
          <p className="hint">
            {view.owner
              ? "Владелец старше всех ролей."
              : "Роли не ниже вашей отмечены замком: их меняют те, кто старше."}{" "}
            Своих ролей можно до 25.
          </p>
        </div>
        {/* Rebuilt for each role, and when its name changes elsewhere. */}
        {selected && (
          <RoleEditor
            key={`${selected.id}:${selected.name}`}
            role={selected}
            view={view}
            onEdit={(change) =>
              api
                .editRole(communityId, selected.id, change)
                .catch(failed("Не получилось сохранить"))
            }
            onMove={(step) =>
              order(
                movedBy(
                  view.assignable.map((r) => r.id),
                  selected.id,
                  step,
                ),
              )
            }
            onDelete={() => setDeleting(selected)}
          />
        )}
      </div>
      {deleting && (
        <ConfirmDialog
          title={`Удалить роль «${deleting.name}»?`}
          confirmLabel="Удалить"
          danger
          onCancel={() => setDeleting(null)}
          onConfirm={() => {
            setDeleting(null);
            api
              .deleteRole(communityId, deleting.id)
              .catch(failed("Не получилось удалить"));
          }}
        >
          {view.holders(deleting) > 0
            ? `Роль снимется у ${peopleText(view.holders(deleting))}, вместе с её правами.`
            : "Роль ни у кого не стоит."}
        </ConfirmDialog>
      )}
    </Dialog>
  );
}
