CREATE OR REPLACE PROCEDURE dusc_copy() AS $$
BEGIN
  UPDATE dusc_task SET title = s.title FROM dusc_src s WHERE s.id = dusc_task.id;
END;
$$ LANGUAGE plpgsql;
