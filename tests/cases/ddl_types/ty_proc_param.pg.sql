CREATE OR REPLACE PROCEDURE ty_proc_param ( vids ty_proc_ids[], INOUT vtotal INT DEFAULT NULL )
AS $$
BEGIN
  SELECT trunc_for_int(SUM(t.amount)) INTO vtotal FROM ty_proc_t t JOIN unnest(vids) i ON i.id = t.id;
  vtotal := vtotal + (SELECT COUNT(*) FROM unnest(vids) AS vids WHERE id > 100);
END;
$$ LANGUAGE plpgsql;
