CREATE OR REPLACE PROCEDURE uv_outer_own_join ( vid INT, vowner INT, vnow INT, INOUT vlockVersion INT DEFAULT NULL) AS $$
DECLARE update_row RECORD;
BEGIN
  vlockVersion := -1;
  FOR update_row IN UPDATE uv_instances AS target_row
  SET LockVersion = LockVersion + 1,
      SurrogateLockOwnerId = vowner
  FROM (SELECT ctid, own_row FROM uv_instances AS own_row) AS uv_instances LEFT OUTER JOIN uv_lock_owners
    ON (uv_instances.own_row).SurrogateLockOwnerId = uv_lock_owners.SurrogateLockOwnerId
  WHERE (uv_instances.own_row).Id = vid AND (uv_lock_owners.Id IS NULL OR LockExpiration < vnow) AND target_row.ctid = uv_instances.ctid RETURNING target_row.LockVersion AS c1 LOOP vlockVersion := update_row.c1; END LOOP;
END;
$$ LANGUAGE plpgsql;
