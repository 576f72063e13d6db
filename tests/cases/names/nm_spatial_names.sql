-- note: columns and variables named as the spatial types' properties (Lat, Long) and a parameter named geography are plain names, converted as any other: AVG of the integer Lat column over 1 and 2 is 1
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS nm_spatial_stores;
-- fixture: CREATE TABLE nm_spatial_stores (id INT, lat INT, long INT);
-- fixture: INSERT INTO nm_spatial_stores VALUES (1, 1, 10), (2, 2, 20);
-- call: SELECT nm_spatial_names(5);
-- result: 1|15
CREATE FUNCTION nm_spatial_names (@geography INT)
RETURNS VARCHAR(20) AS
BEGIN
  DECLARE @Lat INT, @Long INT
  SELECT @Lat = AVG(s.Lat) FROM nm_spatial_stores s
  SELECT @Long = MIN(dbo.nm_spatial_stores.Long) + @geography FROM dbo.nm_spatial_stores
  RETURN CAST(@Lat AS VARCHAR(10)) + '|' + CAST(@Long AS VARCHAR(10))
END
