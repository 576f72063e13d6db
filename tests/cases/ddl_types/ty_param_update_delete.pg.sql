CREATE OR REPLACE PROCEDURE ty_param_update_delete ( vIds ty_pud_ids[], vDue INT) AS $$
BEGIN
  UPDATE ty_pud_timers AS t SET due = vDue FROM unnest(vIds) i WHERE i.id = t.id;
  DELETE FROM ty_pud_jobs j USING unnest(vIds) AS i WHERE i.id = j.id;
  DELETE FROM ty_pud_jobs j USING unnest(vIds) i WHERE i.id = j.id + 1;
END;
$$ LANGUAGE plpgsql;
