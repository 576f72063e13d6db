CREATE OR REPLACE PROCEDURE tg_switch ( vid INT) AS $$
BEGIN
  ALTER TABLE tg_sw_items DISABLE TRIGGER tg_sw_audit, DISABLE TRIGGER tg_sw_copy;
  INSERT INTO tg_sw_items VALUES (vid);
  ALTER TABLE tg_sw_items ENABLE TRIGGER tg_sw_audit;
  INSERT INTO tg_sw_items VALUES (vid + 1);
  alter table tg_sw_items disable trigger user;
  INSERT INTO tg_sw_items VALUES (vid + 2);
  ALTER TABLE tg_sw_items ENABLE TRIGGER USER;
  INSERT INTO tg_sw_items VALUES (vid + 3);
END;
$$ LANGUAGE plpgsql;
