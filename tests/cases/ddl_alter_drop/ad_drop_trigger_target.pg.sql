CREATE OR REPLACE FUNCTION ad_app.TR_dt_cities_modify_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  INSERT INTO ad_app.dt_log (id) SELECT id FROM inserted;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL SET search_path = ad_app, public;

CREATE OR REPLACE TRIGGER TR_dt_cities_modify_insert AFTER INSERT 
ON ad_app.dt_cities 
REFERENCING NEW TABLE AS INSERTED
FOR EACH STATEMENT
EXECUTE PROCEDURE ad_app.TR_dt_cities_modify_trigger_function();

CREATE OR REPLACE TRIGGER TR_dt_cities_modify_update AFTER UPDATE 
ON ad_app.dt_cities 
REFERENCING NEW TABLE AS INSERTED OLD TABLE AS DELETED
FOR EACH STATEMENT
EXECUTE PROCEDURE ad_app.TR_dt_cities_modify_trigger_function();

 
