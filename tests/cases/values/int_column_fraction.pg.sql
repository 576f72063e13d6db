CREATE TABLE vif_task (id INT, progress INT, hours INT);
CREATE OR REPLACE PROCEDURE vif_record ( vid INT, vDone INT, vTotal INT, vHours DECIMAL(5, 2)) AS $$
BEGIN
  vHours := CAST(vHours AS NUMERIC(5,2));
  INSERT INTO vif_task (id, progress, hours) VALUES (vid, 0, TRUNC(vHours));
  UPDATE vif_task SET progress = TRUNC(decimal_quotient(vDone * 100.0, vTotal, 12)) WHERE id = vid;
END;
$$ LANGUAGE plpgsql;
